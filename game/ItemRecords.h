// The records of the drink game's item catalogues: ready-made drinks, toppings, cups and straws.
// Templates are named by resource path and sprites are shared; a Clone is a shallow working copy,
// so a run can unlock its copy (isAds = false) while the catalogue asset keeps its flag.
#pragma once

#include "engine/render/sprite.h"
#include "game/TemplateRef.h"

#include <memory>
#include <string>

struct Drink {
  TemplateRef prefab;      // the ready-made drink placed beside the cup in Buffet mode
  engine::SpritePtr demo;  // button picture, supplied with the gameplay's art
  bool isAds = false;      // locked behind a rewarded video

  std::shared_ptr<Drink> Clone() const { return std::make_shared<Drink>(*this); }
};

struct Topping {
  TemplateRef prefab;  // the topping body
  engine::SpritePtr demo;
  bool isAds = false;

  std::shared_ptr<Topping> Clone() const { return std::make_shared<Topping>(*this); }
};

struct Cup {
  std::string id;      // authoring label; lookups go by the template's name
  TemplateRef prefab;  // the cup body
  engine::SpritePtr demo;
  bool isAds = false;

  std::shared_ptr<Cup> Clone() const { return std::make_shared<Cup>(*this); }
};

struct Straw {
  TemplateRef prefab;
  engine::SpritePtr demo;
  bool isAds = false;
};
