// The cups' pictures: faint glass inside a clear wall with a darker edge, seen from the side, with an
// elliptical rim at the opening. Each shape has one outline (cup_outline.h) that its picture and its walls share.
#pragma once

#include "content/art/cup_outline.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <optional>
#include <string>
#include <string_view>

namespace content::art {

enum class CupShape { Glass, Mug, TallGlass, Bowl, Bottle, Jar };
inline constexpr CupShape kCupShapes[] = {CupShape::Glass, CupShape::Mug,    CupShape::TallGlass,
                                          CupShape::Bowl,  CupShape::Bottle, CupShape::Jar};

// "Glass", "Mug", "TallGlass", "Bowl", "Bottle", "Jar".
std::string_view cupShapeName(CupShape shape);
std::optional<CupShape> cupShapeFromName(std::string_view name);

// The outline of a cup of that shape drawn at that size (pixels).
CupOutline cupOutline(CupShape shape, int width, int height);

struct CupLook {
  CupShape shape = CupShape::Glass;
  int width = 0, height = 0;  // pixels; 0 takes the shape's own size
  engine::Color glass{0.86f, 0.94f, 1.f, 0.16f};
  engine::Color wall{0.93f, 0.97f, 1.f, 0.8f};
  // A thin darker line round the outside, so the glass stands out on a pale background.
  engine::Color edge{0.38f, 0.47f, 0.62f, 0.85f};
  float wallWidth = 6;  // pixels, inside the outline
  float pixelsPerUnit = 100;
};

// Draws the cup; name it as the sprite library caches it.
std::shared_ptr<engine::Sprite> drawCup(const std::string& name, const CupLook& look);

}  // namespace content::art
