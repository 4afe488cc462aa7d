// The pictures of the reward items (star, bomb, magnifier, pen, eraser, gem): one icon each in the
// item's own colour, with a white rim so it reads on any panel. The free items wear a green "+" badge.
#pragma once

#include "engine/render/sprite.h"
#include "ui/GiftDatabase.h"

#include <memory>
#include <string>

namespace content::art {

inline constexpr int kGiftIconSize = 96;  // pixels, square

// Draws the item's icon; name it as the sprite library caches it.
std::shared_ptr<engine::Sprite> drawGiftIcon(const std::string& name, Item item, int size = kGiftIconSize);
// The icon "Gift" + the item's name, drawn on first request and cached by the sprite library.
engine::SpritePtr giftIcon(Item item);

}  // namespace content::art
