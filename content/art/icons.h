// The game's button icons, drawn as strokes.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <string>

namespace content::art {

enum class IconKind { Back, Reset, Swap, Settings, Close };
inline constexpr IconKind kIconKinds[] = {IconKind::Back, IconKind::Reset, IconKind::Swap, IconKind::Settings,
                                          IconKind::Close};

struct IconLook {
  IconKind kind = IconKind::Back;
  int size = 64;  // pixels, square
  engine::Color color = engine::Color::white();
  float pixelsPerUnit = 100;
};

// Draws the icon; name it as the sprite library caches it.
std::shared_ptr<engine::Sprite> drawIcon(const std::string& name, const IconLook& look);
// The icon, drawn on the first request for its name and cached by the sprite library.
engine::SpritePtr icon(const std::string& name, const IconLook& look);

}  // namespace content::art
