// Inside engine_render only: the headless world pass draws straight into the frame's 32-bit pixels,
// because SDL's software renderer is several times slower at turned and tinted sprites. Quads are
// sampled bilinearly with straight alpha and blended over, as a GPU would with linear filtering.
#pragma once

#include "engine/math/math.h"

#include <array>
#include <cstdint>

namespace engine::detail {

// 0xAARRGGBB pixels, `pitch` pixels from one row to the next.
struct RasterTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

enum class TexelOrder { Rgba, Argb };  // 0xRRGGBBAA (sprites) or 0xAARRGGBB (the liquid field)

struct RasterTexture {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;  // the row length is the width
  TexelOrder order = TexelOrder::Rgba;
};

void fillTarget(const RasterTarget& target, Color color);

// A parallelogram with corners in screen pixels (top left, top right, bottom right, bottom left;
// the third is implied by the others) showing the texture between the matching texel positions.
// Pixels whose centres fall inside are drawn, tinted and alpha-blended.
void drawQuad(const RasterTarget& target, const RasterTexture& texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& texels, Color tint);

}  // namespace engine::detail
