/*
 * Paints the six shop pictures on a square canvas of fixed size and registers each under its
 * sprite name. A table pairs the names with plain drawing functions, and the registered callback
 * makes the canvas, runs the function and finishes the sprite. The drawing functions share no
 * changing state: they layer distance shapes from back to front, so the order of their calls
 * decides what covers what.
 */
#include "content/art/pack_icons.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;

constexpr int kSize = 160;  // pixels, square
const Color kOutline = Color::fromRgb(0x4A3B5C);

// Serves for positions and for half sizes alike: at(0.5, 0.5) is the middle, pixel 80, 80, while
// at(0.3, 0.22) as a box's half size means 48 by 35.2 pixels.
Vec2 at(float u, float v) { return {u * kSize, v * kSize}; }

// A shape filled in its colour over a slightly larger copy in the outline colour.
void outlined(engine::SpriteCanvas& canvas, const std::function<float(Vec2)>& shape, Color fill,
              float outline = 0.035f * kSize) {
  // Taking a constant off the distance moves the edge outwards, by 5.6 pixels with the default
  // outline. The outline must go first, or it would hide the fill.
  canvas.fill([&](Vec2 p) { return shape(p) - outline; }, kOutline);
  canvas.fill(shape, fill);
}

void drawNoAds(engine::SpriteCanvas& canvas) {
  // A screen with a play mark, crossed out.
  outlined(
      canvas, [](Vec2 p) { return d::roundedBox(p, at(0.5f, 0.52f), at(0.3f, 0.22f), 0.06f * kSize); },
      Color::fromRgb(0x7FC8F8));
  const std::array<Vec2, 3> play{at(0.43f, 0.62f), at(0.43f, 0.42f), at(0.6f, 0.52f)};
  canvas.fill([&](Vec2 p) { return d::polygon(p, play); }, Color::white());
  const float ring = 0.4f * kSize, width = 0.07f * kSize;
  auto cross = [&](Vec2 p) {
    // The absolute distance to a circle is zero on its line, so taking off half the width leaves a
    // band, here 58.4 to 69.6 pixels from the centre. The slash ends about 63.4 pixels out, inside
    // that band, so the two join.
    const float circle = std::abs(d::circle(p, at(0.5f, 0.5f), ring)) - width / 2;
    return d::unite(circle, d::segment(p, at(0.22f, 0.22f), at(0.78f, 0.78f)) - width / 2);
  };
  // A white copy 4.8 pixels larger goes underneath to part the red from the screen. It reaches
  // 74.4 pixels from the centre, still inside the canvas's 80.
  canvas.fill([&](Vec2 p) { return cross(p) - 0.03f * kSize; }, Color::white());
  canvas.fill(cross, Color::fromRgb(0xE5484D));
}

void drawGems(engine::SpriteCanvas& canvas) {
  const std::array<Vec2, 5> gem{at(0.2f, 0.62f), at(0.34f, 0.8f), at(0.66f, 0.8f), at(0.8f, 0.62f), at(0.5f, 0.16f)};
  outlined(
      canvas, [&](Vec2 p) { return d::polygon(p, gem); }, Color::fromRgb(0x3FD6A0));
  const std::array<Vec2, 3> facet{at(0.34f, 0.62f), at(0.66f, 0.62f), at(0.5f, 0.22f)};
  canvas.fill([&](Vec2 p) { return d::polygon(p, facet); }, Color::fromRgb(0x2BB583));
  const std::array<Vec2, 4> shine{at(0.3f, 0.64f), at(0.38f, 0.76f), at(0.46f, 0.76f), at(0.4f, 0.64f)};
  canvas.fill([&](Vec2 p) { return d::polygon(p, shine); }, Color::white().withAlpha(0.85f));
}

void drawSale(engine::SpriteCanvas& canvas) {
  // A price tag leaning up to the right, with its hole and a percent mark.
  const float c = std::cos(-0.5f), s = std::sin(-0.5f);
  // Turns the sample point by -0.5 radians about the middle, which makes the picture appear turned
  // by +0.5, about 29 degrees. The tag's tip, written as (0.9, 0.5), shows up near (0.85, 0.69).
  auto local = [=](Vec2 p) {
    const Vec2 q = p - at(0.5f, 0.5f);
    return Vec2{c * q.x - s * q.y, s * q.x + c * q.y} + at(0.5f, 0.5f);
  };
  const std::array<Vec2, 5> tag{at(0.1f, 0.33f), at(0.1f, 0.67f), at(0.66f, 0.67f), at(0.9f, 0.5f), at(0.66f, 0.33f)};
  outlined(
      canvas,
      [&](Vec2 p) {
        // The hole is cut before the outline grows, so in the outline's copy it shrinks from 7.2
        // pixels in radius to 1.6. The difference shows as a dark ring round a small opening.
        return d::subtract(d::polygon(local(p), tag), d::circle(local(p), at(0.7f, 0.5f), 0.045f * kSize));
      },
      Color::fromRgb(0xFFB238));
  const float stroke = 0.03f * kSize;
  canvas.fill(
      [&](Vec2 p) {
        // The percent mark goes through the same turn as the tag, so both lean together.
        const Vec2 q = local(p);
        const float slash = d::segment(q, at(0.24f, 0.4f), at(0.48f, 0.6f)) - stroke;
        const float dots = d::unite(std::abs(d::circle(q, at(0.25f, 0.575f), 0.042f * kSize)) - stroke * 0.7f,
                                    std::abs(d::circle(q, at(0.47f, 0.425f), 0.042f * kSize)) - stroke * 0.7f);
        return d::unite(slash, dots);
      },
      kOutline);
}

void drawVideo(engine::SpriteCanvas& canvas) {
  outlined(
      canvas, [](Vec2 p) { return d::roundedBox(p, at(0.44f, 0.5f), at(0.28f, 0.2f), 0.05f * kSize); },
      Color::fromRgb(0x6C8CFF));
  // The lens starts at 0.72, just where the body ends. Drawn second, its outline falls over the
  // body's edge and leaves a dark line between the two.
  const std::array<Vec2, 4> lens{at(0.72f, 0.56f), at(0.88f, 0.68f), at(0.88f, 0.32f), at(0.72f, 0.44f)};
  outlined(
      canvas, [&](Vec2 p) { return d::polygon(p, lens); }, Color::fromRgb(0x6C8CFF));
  const std::array<Vec2, 3> play{at(0.37f, 0.62f), at(0.37f, 0.38f), at(0.56f, 0.5f)};
  canvas.fill([&](Vec2 p) { return d::polygon(p, play); }, Color::white());
}

void drawCoins(engine::SpriteCanvas& canvas) {
  // Three coins stacked, seen from the side, and one standing in front.
  for (int i = 0; i < 3; ++i) {
    // Drawn from the bottom up, at heights 0.26, 0.38 and 0.5. The step of 19.2 pixels is less
    // than a coin's 25.6, so each coin overlaps the one below.
    const Vec2 centre = at(0.36f, 0.26f + 0.12f * static_cast<float>(i));
    outlined(
        canvas, [=](Vec2 p) { return d::ellipse(p, centre, at(0.22f, 0.08f)); }, Color::fromRgb(0xF5B81C));
  }
  outlined(
      canvas, [](Vec2 p) { return d::circle(p, at(0.64f, 0.46f), 0.24f * kSize); }, Color::fromRgb(0xFFD23F));
  canvas.fill([](Vec2 p) { return std::abs(d::circle(p, at(0.64f, 0.46f), 0.16f * kSize)) - 0.015f * kSize; },
              Color::fromRgb(0xE0A500));
  canvas.fill([](Vec2 p) { return d::star(p, at(0.64f, 0.46f), 0.1f * kSize, 0.45f); }, Color::fromRgb(0xE0A500));
}

void drawGift(engine::SpriteCanvas& canvas) {
  outlined(
      canvas, [](Vec2 p) { return d::roundedBox(p, at(0.5f, 0.38f), at(0.3f, 0.22f), 0.03f * kSize); },
      Color::fromRgb(0xFF7FA8));
  // The lid comes after the box to cover its top edge, and overhangs it by 6.4 pixels on each
  // side.
  outlined(
      canvas, [](Vec2 p) { return d::roundedBox(p, at(0.5f, 0.62f), at(0.34f, 0.07f), 0.03f * kSize); },
      Color::fromRgb(0xFF99BB));
  const Color ribbon = Color::fromRgb(0xFFD23F);
  canvas.fill([](Vec2 p) { return d::roundedBox(p, at(0.5f, 0.45f), at(0.06f, 0.29f), 0); }, ribbon);
  canvas.fill(
      [](Vec2 p) {
        // The two loops meet at u = 0.5, over the upright ribbon, which ends at 0.74 and so runs
        // into the bow.
        const float left = std::abs(d::ellipse(p, at(0.39f, 0.76f), at(0.11f, 0.07f))) - 0.025f * kSize;
        const float right = std::abs(d::ellipse(p, at(0.61f, 0.76f), at(0.11f, 0.07f))) - 0.025f * kSize;
        return d::unite(left, right);
      },
      ribbon);
}

struct Kind {
  const char* name;
  void (*draw)(engine::SpriteCanvas&);
};
// Keep the count equal to the rows: an entry without a row would hold null pointers.
constexpr std::array<Kind, 6> kKinds{{
    {"Shop/NoAds", &drawNoAds},
    {"Shop/Gems", &drawGems},
    {"Shop/Sale", &drawSale},
    {"Shop/Video", &drawVideo},
    {"Shop/Coins", &drawCoins},
    {"Shop/Gift", &drawGift},
}};

}  // namespace

void definePackIcons() {
  // The callback takes its own copy of the function pointer, so it doesn't depend on the loop
  // variable.
  for (const Kind& kind : kKinds)
    engine::SpriteLibrary::define(kind.name, [draw = kind.draw](const std::string& name) {
      engine::SpriteCanvas canvas(kSize, kSize);
      draw(canvas);
      return canvas.finish(name, 100, kOutline.withAlpha(0));
    });
}

}  // namespace content::art
