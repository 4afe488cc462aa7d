// The liquid as a density field on the CPU: every drop adds a smooth bump of its colour to a grid
// coarser than the view (one cell per few pixels). Resolving mixes the grid up to the view's pixels
// bilinearly and lays the surface where the density passes a threshold, with an anti-aliased edge
// and a thin lighter rim just inside it, so the liquid reads as one smooth body.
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

// A rectangle of cells or of pixels.
struct GridRect {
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
  // Turns density into straight-alpha 0xAARRGGBB view pixels and returns the pixels that may be
  // non-transparent; empty when no drop touched the view.
  GridRect resolve(float threshold, float opacity);
  // resolve in two halves, for several threads: prepareResolve does the shared part and returns
  // the same region, then resolveRows fills the region's pixels in rows [firstRow, endRow). Calls
  // for rows that do not overlap may run at once; the picture is the same as resolve's.
  GridRect prepareResolve(float threshold, float opacity);
  void resolveRows(int firstRow, int endRow);

  // Cells each way.
  int width() const { return width_; }
  int height() const { return height_; }
  int cellPixels() const { return cellPixels_; }
  int viewWidth() const { return viewWidth_; }
  int viewHeight() const { return viewHeight_; }
  // viewWidth() * viewHeight() pixels, row 0 at the top; transparent outside what resolve returned.
  const uint32_t* pixels() const { return image_.data(); }
  uint32_t pixel(int x, int y) const { return image_[static_cast<size_t>(y) * viewWidth_ + x]; }

 private:
  void clearCells(const GridRect& cells);
  void clearPixels(const GridRect& pixels);
  // Density-weighted colour sums become the cells' mixed colours.
  void mixColours(const GridRect& cells);

  int viewWidth_ = 0, viewHeight_ = 0;
  int width_ = 0, height_ = 0, cellPixels_ = 4;
  int stride_ = 0;  // floats from one row of sums to the next
  // Planar sums so the splat loop vectorises: density, and colour channels weighted by density.
  std::vector<float> density_, red_, green_, blue_, alpha_;
  // What prepareResolve worked out for resolveRows.
  struct Resolving {
    GridRect cells, pixels;
    float threshold = 0, opacity = 0;
  };
  Resolving resolving_;
  std::vector<uint32_t> columnCell_;  // per pixel column of the region: its left cell and
  std::vector<float> columnAcross_;   // how far towards the next cell it lies
  std::vector<uint32_t> image_;
  int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;  // cells touched this frame
  GridRect dirtyCells_;                              // cells resolve read last frame
  GridRect dirtyPixels_;                             // pixels resolve wrote last frame
};

}  // namespace engine
