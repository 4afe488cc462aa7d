// A float canvas for drawing sprites in code: shapes given as signed distances (engine/render/
// distance.h) are composited back to front with one pixel of antialiasing, then finished into a
// sprite whose transparent pixels carry a chosen colour, so linear filtering does not darken edges.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  float w() const { return static_cast<float>(width_); }
  float h() const { return static_cast<float>(height_); }

  // Paints colour where the distance is negative, antialiased over one pixel at the edge.
  template <class Distance>
  void fill(Distance distance, Color color) {
    paint([&](Vec2 p) { return std::clamp(0.5f - distance(p), 0.f, 1.f); }, color);
  }

  // Paints colour with a coverage 0..1 per pixel centre (x + 0.5, y + 0.5), y up.
  template <class Coverage>
  void paint(Coverage coverage, Color color) {
    if (color.a <= 0) return;
    for (int row = 0; row < height_; ++row) {
      for (int x = 0; x < width_; ++x) {
        const float c = coverage(Vec2{x + 0.5f, height_ - row - 0.5f});
        if (c <= 0) continue;
        const float a = clamp01(color.a * c);
        Color& dst = pixels_[static_cast<size_t>(row * width_ + x)];  // premultiplied
        dst = Color{color.r * a, color.g * a, color.b * a, a} + dst * (1 - a);
      }
    }
  }

  // Straight alpha, with `fringe` as the colour of fully transparent pixels.
  std::shared_ptr<Sprite> finish(const std::string& name, float pixelsPerUnit, Color fringe) const;

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

// A distance evaluated once per pixel centre of a canvas, for shapes that several layers use.
class DistanceField {
 public:
  template <class Distance>
  DistanceField(const SpriteCanvas& canvas, Distance distance) : DistanceField(canvas.width(), canvas.height()) {
    for (int row = 0; row < height_; ++row)
      for (int x = 0; x < width_; ++x)
        values_[static_cast<size_t>(row * width_ + x)] = distance(Vec2{x + 0.5f, height_ - row - 0.5f});
  }

  // A closed polygon's signed distance (negative inside), exact within `reach` pixels of its edge
  // and clamped to +-reach beyond: each row looks only at the edges near it, so outlines with many
  // points stay cheap.
  static DistanceField polygon(const SpriteCanvas& canvas, std::span<const Vec2> vertices, float reach);

  // Only at the pixel centres the canvas paints at.
  float operator()(Vec2 p) const {
    const int x = static_cast<int>(p.x), row = static_cast<int>(static_cast<float>(height_) - p.y);
    return values_[static_cast<size_t>(row * width_ + x)];
  }

 private:
  DistanceField(int width, int height)
      : width_(width), height_(height), values_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  int width_, height_;
  std::vector<float> values_;
};

// A sprite of that size with every pixel clear.
std::shared_ptr<Sprite> blankSprite(const std::string& name, int width, int height, float pixelsPerUnit);
// 0xRRGGBBAA, straight alpha, each channel clamped to [0, 1].
uint32_t packRgba(Color c);

}  // namespace engine
