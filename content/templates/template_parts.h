// What the template files share: each file registers its own kind of template, and the pictures
// that several of them draw come from here.
#pragma once

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

#include <string>

namespace engine {
class GameObject;
}

namespace content {

void registerCupTemplates();
void registerDropTemplate();
void registerToppingTemplates();
void registerDrinkTemplates();
void registerButtonTemplates();

// The drop's picture: a soft circle as wide as the drop's collider, so the liquid drawn from it
// lies where the drops are.
engine::SpritePtr dropSprite();
// A material for liquid renderers: "_Drop_Color" set to `color`.
engine::MaterialPtr liquidMaterial(std::string name, engine::Color color);
// The topping's picture by its template name ("Ice1", "Candy2", ...).
engine::SpritePtr toppingSprite(const std::string& name);

}  // namespace content
