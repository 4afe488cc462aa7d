// A sprite: RGBA pixels made at start-up (shapes, gradients, icons) plus how they map to world
// units. Shared and immutable once made; the renderer uploads each to the GPU once, on first draw.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
  std::string name;
  int width = 0;               // pixels
  int height = 0;              // pixels
  std::vector<uint32_t> rgba;  // width * height pixels, row 0 at the top, 0xRRGGBBAA
  float pixelsPerUnit = 100;   // pixels per world unit
  Vec2 pivot{0.5f, 0.5f};      // fraction of the size, (0, 0) the bottom left
  // Nine-slice borders in pixels (left, bottom, right, top); all 0 draws the sprite stretched.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  bool sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
