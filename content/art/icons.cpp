/*
 * Builds one distance function per icon, negative inside the picture, and fills it once in the
 * look's colour. Measures are fractions of the canvas width, so the proportions hold at any size.
 * Segments are joined bare and then have half the line width subtracted, which thickens them and
 * rounds their ends.
 */
#include "content/art/icons.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

#include <cmath>
#include <functional>
#include <vector>

namespace content::art {
namespace {

using engine::Vec2;
namespace d = engine::distance;

constexpr float kPi = 3.14159265358979f;

}  // namespace

std::shared_ptr<engine::Sprite> drawIcon(const std::string& name, const IconLook& look) {
  engine::SpriteCanvas canvas(look.size, look.size);
  const float s = canvas.w();
  const float stroke = 0.055f * s;  // half the line width
  // This holds s by reference, and so do the copies of it inside the shapes below, so shape must
  // not outlive the call.
  auto at = [&](float u, float v) { return Vec2{u * s, v * s}; };
  const Vec2 center = at(0.5f, 0.5f);
  // Each kind has to set this, as calling an empty std::function throws.
  std::function<float(Vec2)> shape;
  switch (look.kind) {
    case IconKind::Back:
      shape = [=](Vec2 p) {
        const Vec2 tip = at(0.24f, 0.5f);
        return d::unite(d::segment(p, at(0.78f, 0.5f), tip),
                        d::unite(d::segment(p, tip, at(0.48f, 0.74f)), d::segment(p, tip, at(0.48f, 0.26f)))) -
               stroke;
      };
      break;
    case IconKind::Reset: {
      const float r = 0.3f * s, a0 = 40 * engine::kDegToRad, a1 = 320 * engine::kDegToRad;
      const Vec2 end = center + Vec2{std::cos(a0), std::sin(a0)} * r;
      // The arc runs from 40 to 320 degrees, leaving its gap on the right. At the 40 degree end,
      // along is the clockwise tangent, so the arrow's tip points into the gap.
      const Vec2 along{std::sin(a0), -std::cos(a0)}, out{std::cos(a0), std::sin(a0)};
      const float head = 0.15f * s;
      const std::vector<Vec2> arrow{end + along * head, end + out * head, end - out * head};
      shape = [=](Vec2 p) { return d::unite(d::arc(p, center, r, a0, a1) - stroke, d::polygon(p, arrow)); };
      break;
    }
    case IconKind::Swap:
      shape = [=](Vec2 p) {
        const Vec2 right = at(0.8f, 0.64f), left = at(0.2f, 0.36f);
        const float upper =
            d::unite(d::segment(p, at(0.2f, 0.64f), right),
                     d::unite(d::segment(p, right, at(0.66f, 0.78f)), d::segment(p, right, at(0.66f, 0.5f))));
        const float lower =
            d::unite(d::segment(p, at(0.8f, 0.36f), left),
                     d::unite(d::segment(p, left, at(0.34f, 0.5f)), d::segment(p, left, at(0.34f, 0.22f))));
        return d::unite(upper, lower) - stroke;
      };
      break;
    case IconKind::Settings:
      // Its teeth end a sixth of the size in from the edges, as far as the other icons' lines do.
      shape = [=](Vec2 p) {
        const Vec2 q = p - center;
        const float sector = 2 * kPi / 8;
        // Snaps the direction to the nearest of eight teeth and turns the point back by that
        // angle, so a single tooth on the x axis serves for all. A point at 100 degrees snaps to
        // 90 and is tested at 10.
        const float angle = std::round(std::atan2(q.y, q.x) / sector) * sector;
        const float c = std::cos(-angle), sn = std::sin(-angle);
        const Vec2 local{c * q.x - sn * q.y, sn * q.x + c * q.y};
        const float tooth = d::roundedBox(local, Vec2{0.265f * s, 0}, Vec2{0.066f * s, 0.055f * s}, 0.015f * s);
        return d::subtract(d::unite(d::circle(p, center, 0.213f * s), tooth), d::circle(p, center, 0.088f * s));
      };
      break;
    case IconKind::Close:
      shape = [=](Vec2 p) {
        return d::unite(d::segment(p, at(0.26f, 0.26f), at(0.74f, 0.74f)),
                        d::segment(p, at(0.26f, 0.74f), at(0.74f, 0.26f))) -
               stroke;
      };
      break;
  }
  canvas.fill(shape, look.color);
  return canvas.finish(name, look.pixelsPerUnit, look.color.withAlpha(0));
}

// The name alone is the key, so looks that differ need names that differ.
engine::SpritePtr icon(const std::string& name, const IconLook& look) {
  return engine::SpriteLibrary::cached(name, [&](const std::string& own) { return drawIcon(own, look); });
}

}  // namespace content::art
