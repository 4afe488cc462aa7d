// Inside engine_render only: where the nine pieces of a sliced sprite come from and go to.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <array>

namespace engine::detail {

struct NineSlice {
  std::array<float, 4> srcX, srcY;  // sprite pixels: the edges of its three columns and three rows
  std::array<float, 4> dstX, dstY;  // the same edges on screen
};

// The sprite's borders at `borderScale` screen pixels a sprite pixel around rect, shrunk together
// where they would not fit. With wholePixels every edge lands on a pixel boundary, so neighbouring
// pieces of an upright draw neither overlap nor leave a seam between them.
NineSlice nineSlice(const Sprite& sprite, const Rect& rect, float borderScale, bool wholePixels);

}  // namespace engine::detail
