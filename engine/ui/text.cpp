#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

void Text::draw(Painter& painter, const GraphicDraw& where) const {
  const Color tint = where.apply(color);
  if (text.empty() || tint.a <= 0) return;
  const float pixelSize = fontSize * where.pixelsPerUnit;
  Rect r = where.rect();
  // Each paragraph wraps to about as many lines as its measured width spans the rect.
  float height = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const Vec2 line = painter.measureText(std::string_view(text).substr(start, end - start), pixelSize);
    const float lines = r.width > 0 ? std::max(1.f, std::ceil(line.x / r.width)) : 1.f;
    height += lines * line.y;
    start = end + 1;
  }
  // The painter centres what it draws in the rect's height: hand it a rect the block's own height,
  // so the block sits exactly where the alignment puts it.
  const float spare = r.height - height;
  if (verticalAlignment == VerticalAlign::Middle) r.y += spare / 2;
  if (verticalAlignment == VerticalAlign::Bottom) r.y += spare;
  r.height = height;
  if (const Color shade = where.apply(shadow); shade.a > 0) {
    const Rect shifted{r.x + shadowOffset.x * where.pixelsPerUnit, r.y + shadowOffset.y * where.pixelsPerUnit, r.width,
                       r.height};
    painter.drawText(text, shifted, pixelSize, shade, alignment);
  }
  painter.drawText(text, r, pixelSize, tint, alignment);
}

}  // namespace engine
