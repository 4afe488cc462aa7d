// The choosable drinks of the menu: the data asset "Data/ElementDataHandle", read from
// content/data/ElementDataHandle.json. Each drink has an id (its number in the ready-made drink
// catalogue, counted from 1), a start cup named by its template, two liquid colours and a lock flag;
// its thumbnail is painted from the two colours when the asset loads.
#pragma once

#include "engine/render/sprite.h"
#include "game/Color32.h"
#include "game/ItemRecords.h"
#include "game/TemplateRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CupData;
struct DrinkData;

struct ToppingChoice {
  Topping topping;
  int32_t number = 0;
};

struct ElementData {
  engine::SpritePtr demo;  // menu thumbnail
  bool isAds = false;      // locked behind a rewarded video; cleared on the run's working copy
  std::string ElementId;   // decimal number n: the drink is DrinkData entry n - 1
  std::string cupId;       // template name of the start cup, a key of GameManager::GetCup
  Color32 color1;          // liquid of the first pipe
  Color32 color2;          // liquid of the second pipe
  TemplateRef cup;
  TemplateRef straw;
  std::shared_ptr<const std::vector<ToppingChoice>> topping;  // shared with every clone

  // A working copy: every field copied, sprite, templates and the topping list shared.
  std::shared_ptr<ElementData> Clone() const { return std::make_shared<ElementData>(*this); }
};

struct ElementDataHandle {
  std::vector<ElementData> elements;

  // Reads {"elements": [{"ElementId": "1", "cupId": "Cup1", "color1": "#RRGGBB", "color2": "#RRGGBB",
  // "isAds": false}, ...]} and checks every entry: a missing or non-numeric ElementId, one outside
  // 1..the number of drinks, a repeated ElementId, a cupId that names no cup, a bad colour or lock
  // flag is logged as an error naming the entry, which is left out. A catalogue passed as null is not
  // checked against. A malformed file logs an error and gives an empty list. Never null.
  static std::shared_ptr<ElementDataHandle> FromJson(std::string_view text, const CupData* cups,
                                                     const DrinkData* drinks);
  static int ExtractNumberFromFileName(std::string_view fileName);
};
