/*
 * Paints the rating star from distance functions, laying face, rim and, for the full look, a glint
 * over one shared outline, with lengths taken as fractions of the width so that the drawing
 * scales, and hands it out through the sprite library under a name for each look.
 */
#include "content/art/stars.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;

struct StarColors {
  Color face, rim;
};

StarColors colorsOf(StarLook look) {
  if (look == StarLook::Full) return {Color::fromRgb(0xFFC93C), Color::fromRgb(0xE8912D)};
  return {Color::fromRgb(0xEEE8F3), Color::fromRgb(0xB9AEC6)};
}

}  // namespace

std::shared_ptr<engine::Sprite> drawStar(const std::string& name, StarLook look, int size) {
  engine::SpriteCanvas canvas(size, size);
  const float s = canvas.w();
  const Vec2 center{s / 2, 0.455f * s};  // the points' box centred
  // Rounded points: the star shrunk, then grown back by the rounding.
  const float rounding = 0.05f * s;
  // At 128 pixels the star is built with radius 60.16 - 6.4 = 53.76; subtracting the rounding from
  // the distance then moves the edge back out by 6.4.
  auto shape = [&](Vec2 p) { return d::star(p, center, 0.47f * s - rounding, 0.45f) - rounding; };
  const StarColors colors = colorsOf(look);
  canvas.fill(shape, colors.face);
  canvas.fill([&](Vec2 p) { return d::innerBand(shape(p), 0.07f * s); }, colors.rim);
  if (look == StarLook::Full)
    canvas.fill(
        [&](Vec2 p) {
          return d::intersect(d::ellipse(p, Vec2{0.4f * s, 0.6f * s}, Vec2{0.09f * s, 0.05f * s}), shape(p));
        },
        Color{1, 1, 1, 0.7f});
  return canvas.finish(name, 100, colors.face.withAlpha(0));
}

engine::SpritePtr star(StarLook look) {
  // The size is not part of the name, so a star of another size needs a name of its own to be
  // cached beside this one.
  const std::string name = look == StarLook::Full ? "art/starFull" : "art/starEmpty";
  return engine::SpriteLibrary::cached(name, [look](const std::string& own) { return drawStar(own, look, 128); });
}

}  // namespace content::art
