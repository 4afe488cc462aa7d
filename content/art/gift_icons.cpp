#include "content/art/gift_icons.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;
using Shape = std::function<float(Vec2)>;

const Color kRim = Color::white();
const Color kBadge = Color::fromRgb(0x39B96B);

// p turned by -degrees about c: a shape drawn upright through it appears turned by +degrees.
Vec2 turned(Vec2 p, Vec2 c, float degrees) {
  const float a = -degrees * engine::kDegToRad, cs = std::cos(a), sn = std::sin(a);
  const Vec2 q = p - c;
  return c + Vec2{cs * q.x - sn * q.y, sn * q.x + cs * q.y};
}

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// SpriteCanvas::fill, with the distance asked once at the centre of each 8 x 8 pixel block first: a
// block wholly outside the shape is skipped and one wholly inside is covered without asking again,
// so only the blocks along the edge cost a distance per pixel. The same pixels as a plain fill, for
// distances that change no faster than the point moves (true ones, and their unions and offsets).
// The icons are drawn when the catalogue loads, at the start of the game, so this matters.
void fillByBlocks(engine::SpriteCanvas& canvas, const Shape& shape, Color color) {
  constexpr int kBlock = 8;
  constexpr float kReach = kBlock * 0.7072f + 0.5f;  // from a block's centre to its corners, and the edge's blur
  const int columns = (canvas.width() + kBlock - 1) / kBlock;
  std::vector<int8_t> blocks(static_cast<size_t>(columns * ((canvas.height() + kBlock - 1) / kBlock)), -2);
  canvas.paint(
      [&](Vec2 p) {
        const int bx = static_cast<int>(p.x) / kBlock, by = static_cast<int>(p.y) / kBlock;
        int8_t& block = blocks[static_cast<size_t>(by * columns + bx)];
        if (block == -2) {
          const float d = shape(Vec2{(bx + 0.5f) * kBlock, (by + 0.5f) * kBlock});
          block = d > kReach ? 0 : d < -kReach ? 1 : -1;  // outside, inside, along the edge
        }
        if (block >= 0) return static_cast<float>(block);
        return std::clamp(0.5f - shape(p), 0.f, 1.f);
      },
      color);
}

struct Painter {
  engine::SpriteCanvas& canvas;
  float s;
  Vec2 at(float u, float v) const { return {u * s, v * s}; }
  // The shape with a white rim outside it, then its body.
  void body(const Shape& shape, Color color, float rim = 0.045f) const {
    fillByBlocks(
        canvas, [&](Vec2 p) { return shape(p) - rim * s; }, kRim);
    fillByBlocks(canvas, shape, color);
  }
  void fill(const Shape& shape, Color color) const { fillByBlocks(canvas, shape, color); }
};

void star(const Painter& g, Color color) {
  const Vec2 c = g.at(0.5f, 0.47f);
  g.body([=](Vec2 p) { return d::star(p, c, 0.44f * g.s, 0.5f); }, color);
  g.fill([=](Vec2 p) { return d::star(p, c, 0.26f * g.s, 0.5f); }, shade(color, 1.12f));
}

void bomb(const Painter& g, Color color) {
  const Vec2 c = g.at(0.45f, 0.42f);
  const float r = 0.32f * g.s;
  const Vec2 cap = g.at(0.66f, 0.66f);
  Shape body = [=](Vec2 p) {
    return d::unite(d::circle(p, c, r), d::roundedBox(turned(p, cap, -45), cap, Vec2{0.09f, 0.07f} * g.s, 0.02f * g.s));
  };
  g.body(body, color);
  // The fuse curls up from the cap to its spark.
  g.fill([=](Vec2 p) { return d::arc(p, g.at(0.84f, 0.7f), 0.12f * g.s, 1.7f, 3.3f) - 0.045f * g.s; },
         Color::fromRgb(0x8A6A4A));
  g.fill([=](Vec2 p) { return d::star(p, g.at(0.82f, 0.86f), 0.14f * g.s, 0.45f); }, Color::fromRgb(0xFF8A1E));
  g.fill([=](Vec2 p) { return d::star(p, g.at(0.82f, 0.86f), 0.07f * g.s, 0.45f); }, Color::fromRgb(0xFFE066));
  g.fill([=](Vec2 p) { return d::circle(p, g.at(0.34f, 0.53f), 0.07f * g.s); }, Color::white().withAlpha(0.55f));
}

void magnifier(const Painter& g, Color color) {
  const Vec2 c = g.at(0.43f, 0.57f);
  const float r = 0.27f * g.s;
  Shape frame = [=](Vec2 p) {
    return d::unite(std::fabs(d::circle(p, c, r)) - 0.055f * g.s,
                    d::segment(p, g.at(0.62f, 0.38f), g.at(0.84f, 0.16f)) - 0.075f * g.s);
  };
  g.body([=](Vec2 p) { return d::unite(frame(p), d::circle(p, c, r)); }, Color::fromRgb(0xEAF4FF));
  g.fill(frame, color);
  g.fill([=](Vec2 p) { return d::arc(p, c, 0.17f * g.s, 1.9f, 2.9f) - 0.025f * g.s; }, Color::white());
}

void pen(const Painter& g, Color color) {
  const Vec2 c = g.at(0.5f, 0.5f);
  const float tilt = 45;
  // Drawn upright, then turned: the body, the nib below it and the cap above.
  Shape barrel = [=](Vec2 p) {
    return d::roundedBox(turned(p, c, tilt), g.at(0.5f, 0.56f), Vec2{0.1f, 0.28f} * g.s, 0.03f * g.s);
  };
  const std::vector<Vec2> nib{g.at(0.4f, 0.28f), g.at(0.6f, 0.28f), g.at(0.5f, 0.08f)};
  Shape tip = [=](Vec2 p) { return d::polygon(turned(p, c, tilt), nib); };
  g.body([=](Vec2 p) { return d::unite(barrel(p), tip(p)); }, color);
  g.fill(tip, Color::fromRgb(0xF3D9B1));
  g.fill([=](Vec2 p) { return d::circle(turned(p, c, tilt), g.at(0.5f, 0.12f), 0.04f * g.s); }, shade(color, 0.6f));
  g.fill(
      [=](Vec2 p) {
        return d::roundedBox(turned(p, c, tilt), g.at(0.5f, 0.76f), Vec2{0.1f, 0.06f} * g.s, 0.02f * g.s);
      },
      shade(color, 0.75f));
}

void eraser(const Painter& g, Color color) {
  const Vec2 c = g.at(0.5f, 0.5f);
  const float tilt = -35;
  Shape block = [=](Vec2 p) { return d::roundedBox(turned(p, c, tilt), c, Vec2{0.36f, 0.19f} * g.s, 0.06f * g.s); };
  g.body(block, color);
  g.fill([=](Vec2 p) { return d::intersect(block(p), turned(p, c, tilt).x - 0.36f * g.s); }, Color::fromRgb(0xFFF4F8));
}

void gem(const Painter& g, Color color) {
  const std::vector<Vec2> outline{g.at(0.16f, 0.62f), g.at(0.32f, 0.82f), g.at(0.68f, 0.82f), g.at(0.84f, 0.62f),
                                  g.at(0.5f, 0.14f)};
  g.body([=](Vec2 p) { return d::polygon(p, outline); }, color);
  const std::vector<Vec2> crown{g.at(0.16f, 0.62f), g.at(0.32f, 0.82f), g.at(0.68f, 0.82f), g.at(0.84f, 0.62f)};
  g.fill([=](Vec2 p) { return d::polygon(p, crown); }, shade(color, 1.18f));
  const std::vector<Vec2> facet{g.at(0.36f, 0.62f), g.at(0.64f, 0.62f), g.at(0.5f, 0.14f)};
  g.fill([=](Vec2 p) { return d::polygon(p, facet); }, shade(color, 0.85f));
  g.fill([=](Vec2 p) { return d::segment(p, g.at(0.3f, 0.7f), g.at(0.38f, 0.78f)) - 0.02f * g.s; },
         Color::white().withAlpha(0.8f));
}

// A green "+" disc in the top right corner.
void badge(const Painter& g) {
  const Vec2 c = g.at(0.8f, 0.8f);
  g.body([=](Vec2 p) { return d::circle(p, c, 0.15f * g.s); }, kBadge, 0.03f);
  g.fill(
      [=](Vec2 p) {
        return d::unite(d::segment(p, c - Vec2{0.08f * g.s, 0}, c + Vec2{0.08f * g.s, 0}),
                        d::segment(p, c - Vec2{0, 0.08f * g.s}, c + Vec2{0, 0.08f * g.s})) -
               0.025f * g.s;
      },
      Color::white());
}

Color itemColor(Item item) {
  switch (item) {
    case Item::Star: return Color::fromRgb(0xFFC928);
    case Item::Bomb: return Color::fromRgb(0x3A3A48);
    case Item::Find: return Color::fromRgb(0x4DA3FF);
    case Item::Pen: return Color::fromRgb(0xFF7A59);
    case Item::FreePen: return Color::fromRgb(0xFF9C7E);
    case Item::FreeFind: return Color::fromRgb(0x7DB9FF);
    case Item::Eraser: return Color::fromRgb(0xF28DB2);
    case Item::Gem: return Color::fromRgb(0x2FC795);
  }
  return Color::white();
}

}  // namespace

std::shared_ptr<engine::Sprite> drawGiftIcon(const std::string& name, Item item, int size) {
  engine::SpriteCanvas canvas(size, size);
  const Painter g{canvas, canvas.w()};
  const Color color = itemColor(item);
  switch (item) {
    case Item::Star: star(g, color); break;
    case Item::Bomb: bomb(g, color); break;
    case Item::Find:
    case Item::FreeFind: magnifier(g, color); break;
    case Item::Pen:
    case Item::FreePen: pen(g, color); break;
    case Item::Eraser: eraser(g, color); break;
    case Item::Gem: gem(g, color); break;
  }
  if (item == Item::FreePen || item == Item::FreeFind) badge(g);
  return canvas.finish(name, 100, kRim.withAlpha(0));
}

engine::SpritePtr giftIcon(Item item) {
  return engine::SpriteLibrary::cached("Gift" + ItemName(item),
                                       [item](const std::string& own) { return drawGiftIcon(own, item); });
}

}  // namespace content::art
