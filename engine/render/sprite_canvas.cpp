/*
 * Turns float pixels into 8-bit sprites and outlines into per-pixel distances. Painting
 * accumulates premultiplied colour, which finish divides back out and packs into a blank sprite of
 * the same size. The polygon builder works row by row: it gathers nearby edges for the distance
 * and crossings for the sign, then sweeps the pixels left to right.
 */
#include "engine/render/sprite_canvas.h"

#include <cmath>

namespace engine {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_ * height_), Color::clear()) {}

std::shared_ptr<Sprite> SpriteCanvas::finish(const std::string& name, float pixelsPerUnit, Color fringe) const {
  auto sprite = blankSprite(name, width_, height_, pixelsPerUnit);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color p = pixels_[i];
    // An alpha that would round to byte 0 takes the fringe colour, which also keeps the division
    // away from zero.
    const Color straight = p.a * 255.f < 0.5f ? fringe : Color{p.r / p.a, p.g / p.a, p.b / p.a, 1};
    sprite->rgba[i] = packRgba(straight.withAlpha(p.a));
  }
  return sprite;
}

DistanceField DistanceField::polygon(const SpriteCanvas& canvas, std::span<const Vec2> vertices, float reach) {
  DistanceField field(canvas.width(), canvas.height());
  const size_t n = vertices.size();
  std::vector<size_t> near;      // edges (from vertex i to i + 1) within reach of the row
  std::vector<float> crossings;  // where the row's centre line crosses the outline
  for (int row = 0; row < field.height_; ++row) {
    const float y = static_cast<float>(field.height_ - row) - 0.5f;
    near.clear();
    crossings.clear();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 a = vertices[i], b = vertices[(i + 1) % n];
      if (std::min(a.y, b.y) - reach <= y && y <= std::max(a.y, b.y) + reach) near.push_back(i);
      // Testing "above" strictly at both ends keeps the parity right when a vertex lies on the
      // line, and skips level edges, whose b.y - a.y is 0.
      if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    size_t left = 0;  // crossings left of the pixel centre
    for (int x = 0; x < field.width_; ++x) {
      const Vec2 p{x + 0.5f, y};
      while (left < crossings.size() && crossings[left] < p.x) ++left;
      float d = reach;
      for (size_t i : near) {
        const Vec2 a = vertices[i], b = vertices[(i + 1) % n];
        // The sideways gap to the edge's x range is a lower bound on the distance, so this edge
        // cannot beat d.
        if (std::fabs(p.x - std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x))) >= d) continue;
        const Vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(pa.dot(ba) / std::max(ba.dot(ba), 1e-6f), 0.f, 1.f);
        d = std::min(d, (pa - ba * h).length());
      }
      // An odd number of crossings to the right means inside: with crossings at 2 and 8, x = 5.5
      // has left = 1, and 2 - 1 is odd.
      const bool inside = (crossings.size() - left) % 2 == 1;
      field.values_[static_cast<size_t>(row * field.width_ + x)] = inside ? -d : d;
    }
  }
  return field;
}

std::shared_ptr<Sprite> blankSprite(const std::string& name, int width, int height, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = std::max(width, 1);
  sprite->height = std::max(height, 1);
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->rgba.resize(static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height));
  return sprite;
}

uint32_t packRgba(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(clamp01(v) * 255.f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

}  // namespace engine
