// The toppings' pictures: glossy candies (round, star, heart), ice cubes and chocolate blocks.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <optional>
#include <string>
#include <string_view>

namespace content::art {

enum class ToppingLook { Round, Star, Heart, Ice, Block };

// "Round", "Star", "Heart", "Ice", "Block".
std::string_view toppingLookName(ToppingLook look);
std::optional<ToppingLook> toppingLookFromName(std::string_view name);

// Draws a topping `size` pixels square in `color` (an ice cube's tint); name it as the sprite
// library caches it.
std::shared_ptr<engine::Sprite> drawTopping(const std::string& name, ToppingLook look, int size, engine::Color color,
                                            float pixelsPerUnit = 100);

}  // namespace content::art
