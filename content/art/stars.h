// The rating stars: an empty one (a pale face in a grey rim) and a full one (gold in a darker rim,
// with a glint), the same shape so that a star fills in place.
#pragma once

#include "engine/render/sprite.h"

#include <memory>
#include <string>

namespace content::art {

enum class StarLook { Empty, Full };

// Draws the star `size` pixels square; name it as the sprite library caches it.
std::shared_ptr<engine::Sprite> drawStar(const std::string& name, StarLook look, int size);
// The star, 128 pixels square, drawn on its first request and cached by the sprite library.
engine::SpritePtr star(StarLook look);

}  // namespace content::art
