/*
 * Paints each topping's sprite from distance shapes on a square canvas and turns a look into its
 * name and back. drawTopping picks the painter: ice and blocks have their own, and the other looks
 * share the candy one, which swaps only the outline. Each painter fills the body first and lays
 * the rim or highlights over it, so the order of the fills is what shows. Nearly all measures are
 * fractions of the size, which keeps a look's proportions at any size.
 */
#include "content/art/toppings.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"

#include <functional>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;

// The looks toppingLookFromName tries; a look missing here has a name that never reads back.
constexpr ToppingLook kLooks[] = {ToppingLook::Round, ToppingLook::Star, ToppingLook::Heart, ToppingLook::Ice,
                                  ToppingLook::Block};

// Darkens the colour and leaves alpha alone: a red of 0.5 at 0.72 becomes 0.36, as opaque as
// before.
Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

std::shared_ptr<engine::Sprite> drawCandy(const std::string& name, ToppingLook look, int size, Color color,
                                          float pixelsPerUnit) {
  engine::SpriteCanvas canvas(size, size);
  const float s = canvas.w();
  const Vec2 center{s / 2, s / 2};
  // Each case makes a lambda of a different type, so one std::function holds whichever is chosen;
  // the body, rim and glint all use it.
  std::function<float(Vec2)> shape;
  switch (look) {
    case ToppingLook::Star:
      // Distances are negative inside, so adding 0.02 of the width draws the outline in by that
      // much.
      shape = [=](Vec2 p) { return d::star(p, center - Vec2{0, 0.03f * s}, 0.48f * s, 0.45f) + 0.02f * s; };
      break;
    case ToppingLook::Heart: shape = [=](Vec2 p) { return d::heart(p, Vec2{s / 2, 0.06f * s}, 0.78f * s); }; break;
    // Round is drawn here; Ice and Block never arrive, since drawTopping sends them elsewhere.
    default: shape = [=](Vec2 p) { return d::circle(p, center, 0.46f * s); }; break;
  }
  canvas.fill(shape, color);
  canvas.fill([&](Vec2 p) { return d::innerBand(shape(p), 0.07f * s); }, shade(color, 0.72f));
  canvas.fill(
      [&](Vec2 p) {
        // Cut by the outline, so the glint cannot spill past a star's or heart's edge.
        return d::intersect(d::ellipse(p, Vec2{0.36f * s, 0.66f * s}, Vec2{0.12f * s, 0.07f * s}), shape(p));
      },
      Color{1, 1, 1, 0.6f});
  return canvas.finish(name, pixelsPerUnit, color.withAlpha(0));
}

std::shared_ptr<engine::Sprite> drawIceCube(const std::string& name, int size, Color tint, float pixelsPerUnit) {
  engine::SpriteCanvas canvas(size, size);
  const float s = canvas.w();
  const Vec2 center{s / 2, s / 2}, half{0.46f * s, 0.46f * s};
  auto cube = [&](Vec2 p) { return d::roundedBox(p, center, half, 0.16f * s); };
  canvas.fill(cube, tint);
  // A lighter inner face, then the clear edge and a glint.
  canvas.fill(
      [&](Vec2 p) {
        // The face's half side is 0.46 * 0.62, about 0.285 of the width. Its alpha follows the
        // tint: 0.6 gives 0.21.
        return d::roundedBox(p, center + Vec2{0.04f * s, -0.04f * s}, half * 0.62f, 0.1f * s);
      },
      Color{1, 1, 1, 0.35f * tint.a});
  canvas.fill([&](Vec2 p) { return d::innerBand(cube(p), 0.05f * s); }, Color{1, 1, 1, 0.8f});
  canvas.fill(
      [&](Vec2 p) {
        // The distance to a line less a radius makes a round-ended stroke, 0.07 of the width
        // thick.
        return d::segment(p, Vec2{0.22f * s, 0.62f * s}, Vec2{0.22f * s, 0.78f * s}) - 0.035f * s;
      },
      Color{1, 1, 1, 0.85f});
  return canvas.finish(name, pixelsPerUnit, Color{1, 1, 1, 0});
}

// A chocolate piece: a rounded square with a darker rim.
std::shared_ptr<engine::Sprite> drawBlock(const std::string& name, int size, Color color, float pixelsPerUnit) {
  engine::SpriteCanvas canvas(size, size);
  const Vec2 center{canvas.w() / 2, canvas.h() / 2};
  // The centre doubles as the half size, so a block reaches the canvas edges where candies and ice
  // leave a margin.
  auto edge = [&](Vec2 p) { return d::roundedBox(p, center, center, static_cast<float>(size) * 0.18f); };
  canvas.fill(edge, color);
  // This rim is 2 wide at any size; the other painters scale theirs.
  canvas.fill([&](Vec2 p) { return d::innerBand(edge(p), 2); }, color * 0.7f);
  return canvas.finish(name, pixelsPerUnit, color);
}

}  // namespace

std::string_view toppingLookName(ToppingLook look) {
  switch (look) {
    case ToppingLook::Round: return "Round";
    case ToppingLook::Star: return "Star";
    case ToppingLook::Heart: return "Heart";
    case ToppingLook::Ice: return "Ice";
    case ToppingLook::Block: return "Block";
  }
  // Only a value outside the enum gets here.
  return "Round";
}

// Compares with toppingLookName's own answers, so the two directions cannot disagree; the match is
// exact, and "star" finds nothing.
std::optional<ToppingLook> toppingLookFromName(std::string_view name) {
  for (ToppingLook look : kLooks)
    if (toppingLookName(look) == name) return look;
  return std::nullopt;
}

std::shared_ptr<engine::Sprite> drawTopping(const std::string& name, ToppingLook look, int size, Color color,
                                            float pixelsPerUnit) {
  switch (look) {
    case ToppingLook::Ice: return drawIceCube(name, size, color, pixelsPerUnit);
    case ToppingLook::Block: return drawBlock(name, size, color, pixelsPerUnit);
    default: return drawCandy(name, look, size, color, pixelsPerUnit);
  }
}

}  // namespace content::art
