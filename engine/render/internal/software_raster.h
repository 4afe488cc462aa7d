// Inside engine_render only: the headless world pass draws straight into the frame's 32-bit pixels,
// because SDL's software renderer is several times slower at turned and tinted sprites. Quads are
// sampled bilinearly with straight alpha and blended over, as a GPU would with linear filtering.
#pragma once

#include "engine/math/math.h"

#include <array>
#include <climits>
#include <cstdint>

namespace engine::detail {

// 0xAARRGGBB pixels, `pitch` pixels from one row to the next. Drawing touches only the rows in
// [firstRow, endRow), so threads can draw one frame in bands of rows.
struct RasterTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  int firstRow = 0, endRow = INT_MAX;

  RasterTarget rows(int first, int end) const {
    RasterTarget band = *this;
    band.firstRow = first, band.endRow = end;
    return band;
  }
};

enum class TexelOrder { Rgba, Argb };  // 0xRRGGBBAA (sprites) or 0xAARRGGBB (the liquid field)

struct RasterTexture {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;  // the row length is the width
  TexelOrder order = TexelOrder::Rgba;
};

void fillTarget(const RasterTarget& target, Color color);

// Over: blended over what is there. Replace: the tinted texel, alpha and all, takes the pixel's place
// (for making textures into a clear target: samples with nothing in them are skipped).
enum class Blend { Over, Replace };

// A parallelogram with corners in screen pixels (top left, top right, bottom right, bottom left;
// the third is implied by the others) showing the texture between the matching texel positions.
// Pixels whose centres fall inside are drawn, tinted and alpha-blended (or replaced).
void drawQuad(const RasterTarget& target, const RasterTexture& texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& texels, Color tint, Blend blend = Blend::Over);

}  // namespace engine::detail
