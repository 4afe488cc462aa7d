/*
 * Computes the four cut lines each way, in the sprite and on screen, that split a sprite into nine
 * pieces.
 */
#include "engine/render/internal/nine_slice.h"

#include <cmath>

namespace engine::detail {

NineSlice nineSlice(const Sprite& sprite, const Rect& rect, float borderScale, bool wholePixels) {
  float left = sprite.borderLeft * borderScale, right = sprite.borderRight * borderScale;
  float top = sprite.borderTop * borderScale, bottom = sprite.borderBottom * borderScale;
  if (left + right > rect.width) {
    // Both borders shrink by one factor until they just meet: 30 and 10 in a width of 20 give k =
    // 0.5, so 15 and 5.
    const float k = rect.width / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > rect.height) {
    const float k = rect.height / (top + bottom);
    top *= k, bottom *= k;
  }
  const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  NineSlice s{{0, sprite.borderLeft, w - sprite.borderRight, w},
              {0, sprite.borderTop, h - sprite.borderBottom, h},
              {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()},
              {rect.y, rect.y + top, rect.yMax() - bottom, rect.yMax()}};
  // Neighbouring pieces share these edges, so rounding here opens no gap.
  if (wholePixels)
    for (auto* edges : {&s.dstX, &s.dstY})
      for (float& e : *edges) e = std::round(e);
  return s;
}

}  // namespace engine::detail
