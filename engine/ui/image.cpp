/*
 * Draws an image as a filled sprite, a plain rectangle or a whole sprite, after tinting and
 * optional aspect fitting.
 */
#include "engine/ui/image.h"

namespace engine {
namespace {

// What a colour-only image draws with when the painter needs a sprite (rotation, fills).
const Sprite& whitePixel() {
  static const Sprite white{.name = "ui-white", .width = 1, .height = 1, .rgba = {0xffffffffu}};
  return white;
}

Rect fitAspect(const Rect& r, const Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  // The rect is wider than the sprite, so height decides: a square sprite in 200x100 becomes 100
  // wide, moved right by 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

void Image::draw(Painter& painter, const GraphicDraw& where) const {
  const Color tint = where.apply(color);
  if (tint.a <= 0) return;
  Rect r = where.rect();
  if (sprite && preserveAspect && type != ImageType::Sliced) r = fitAspect(r, *sprite);
  const Sprite& pixels = sprite ? *sprite : whitePixel();
  if (type == ImageType::Filled) {
    // An empty fill draws nothing, so the painter only gets amounts above 0.
    if (fillAmount_ <= 0) return;
    painter.drawSpriteFilled(pixels, r, tint, {fillMethod, fillAmount_, fillOrigin, fillClockwise});
  } else if (!sprite && !where.rotated()) {
    // fillRect takes no angle, so a rotated image without a sprite goes through drawSprite with
    // the white pixel.
    painter.fillRect(r, tint);
  } else {
    painter.drawSprite(pixels, r, tint, where.rotation);
  }
}

}  // namespace engine
