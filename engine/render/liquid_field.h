// The liquid as a density field on the CPU: every drop adds a smooth bump of its colour, and where
// the summed density passes a threshold the cell is liquid. The field is coarser than the view (one
// cell per few pixels); the renderer stretches the result over the view with linear filtering.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <vector>

namespace engine {

// One drop in game-view pixels.
struct LiquidDrop {
  Vec2 center;
  float radius = 0;
  Color color;
};

// A rectangle of cells.
struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class LiquidField {
 public:
  // Starts a frame for a view of viewWidth x viewHeight pixels at cellPixels pixels per cell;
  // clears what the last frame touched (all of it when the size changed).
  void begin(int viewWidth, int viewHeight, int cellPixels);
  // Adds a drop whose density reaches `spread` times its radius.
  void splat(const LiquidDrop& drop, float spread);
  // Turns density into straight-alpha 0xAARRGGBB pixels and returns the cells that may be
  // non-transparent, with a margin of one transparent cell; empty when no drop touched the view.
  CellRect resolve(float threshold, float opacity);

  int width() const { return width_; }
  int height() const { return height_; }
  int cellPixels() const { return cellPixels_; }
  // width() * height() pixels, row 0 at the top; transparent outside what resolve returned.
  const uint32_t* pixels() const { return pixels_.data(); }
  uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  void clear(const CellRect& region);

  int viewWidth_ = 0, viewHeight_ = 0;
  int width_ = 0, height_ = 0, cellPixels_ = 4;
  int stride_ = 0;  // floats from one row of sums to the next
  // Planar sums so the splat loop vectorises: density, and colour channels weighted by density.
  std::vector<float> density_, red_, green_, blue_, alpha_;
  std::vector<uint32_t> pixels_;
  int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;  // cells touched this frame
  CellRect dirty_;                                   // cells resolve wrote last frame
};

}  // namespace engine
