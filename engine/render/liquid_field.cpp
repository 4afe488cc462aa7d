#include "engine/render/liquid_field.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {
namespace {

constexpr float kMinKernelCells = 0.75f;  // smaller kernels could fall between cell centres and vanish
constexpr float kEdgeSoftness = 0.3f;     // the surface fades in over threshold * (1 +- this)

uint32_t toByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

void LiquidField::begin(int viewWidth, int viewHeight, int cellPixels) {
  cellPixels = std::max(cellPixels, 1);
  if (viewWidth != viewWidth_ || viewHeight != viewHeight_ || cellPixels != cellPixels_) {
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    cellPixels_ = cellPixels;
    width_ = std::max((viewWidth + cellPixels - 1) / cellPixels, 1);
    height_ = std::max((viewHeight + cellPixels - 1) / cellPixels, 1);
    // Rows of sums have room for a splat's last group of four cells to run past the edge.
    stride_ = (width_ + 3) / 4 * 4 + 4;
    const size_t sums = static_cast<size_t>(stride_) * static_cast<size_t>(height_);
    for (auto* channel : {&density_, &red_, &green_, &blue_, &alpha_}) channel->assign(sums, 0.f);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    dirty_ = {};
  } else {
    clear(dirty_);
    // Drops splatted without a resolve after them.
    if (maxX_ >= minX_ && maxY_ >= minY_) clear({minX_, minY_, maxX_ - minX_ + 1, maxY_ - minY_ + 1});
  }
  minX_ = width_, minY_ = height_, maxX_ = -1, maxY_ = -1;
}

void LiquidField::clear(const CellRect& region) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    // Sums as far as the splats' groups of four may have reached.
    const size_t sums = static_cast<size_t>(y) * stride_ + region.x;
    const size_t n = static_cast<size_t>(std::min(region.width + 4, stride_ - region.x));
    for (auto* channel : {&density_, &red_, &green_, &blue_, &alpha_}) std::fill_n(channel->data() + sums, n, 0.f);
    std::fill_n(pixels_.data() + static_cast<size_t>(y) * width_ + region.x, static_cast<size_t>(region.width), 0u);
  }
}

void LiquidField::splat(const LiquidDrop& drop, float spread) {
  const float scale = 1.f / static_cast<float>(cellPixels_);
  // Cell (i, j) has its centre at (i, j) in these coordinates.
  const float cx = drop.center.x * scale - 0.5f, cy = drop.center.y * scale - 0.5f;
  const float reach = std::max(drop.radius * spread * scale, kMinKernelCells);
  const int x0 = std::max(static_cast<int>(std::ceil(cx - reach)), 0);
  const int x1 = std::min(static_cast<int>(std::floor(cx + reach)), width_ - 1);
  const int y0 = std::max(static_cast<int>(std::ceil(cy - reach)), 0);
  const int y1 = std::min(static_cast<int>(std::floor(cy + reach)), height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  minX_ = std::min(minX_, x0), maxX_ = std::max(maxX_, x1);
  minY_ = std::min(minY_, y0), maxY_ = std::max(maxY_, y1);

  const float inverseReach2 = 1.f / (reach * reach);
  const float r = drop.color.r, g = drop.color.g, b = drop.color.b, a = drop.color.a;
  float* __restrict density = density_.data();
  float* __restrict red = red_.data();
  float* __restrict green = green_.data();
  float* __restrict blue = blue_.data();
  float* __restrict alpha = alpha_.data();
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) - cy;
    const float qy = dy * dy * inverseReach2;
    if (qy >= 1) continue;
    const size_t row = static_cast<size_t>(y) * stride_;
    // (1 - d^2/R^2)^2: smooth, zero with zero slope at the reach, 1 at the centre. Cells past x1
    // in the last group get weight 0 and land in the row's spare room at worst.
#if defined(__SSE2__)
    const __m128 vqy = _mm_set1_ps(qy), vinv = _mm_set1_ps(inverseReach2), one = _mm_set1_ps(1.f),
                 none = _mm_setzero_ps();
    const __m128 vr = _mm_set1_ps(r), vg = _mm_set1_ps(g), vb = _mm_set1_ps(b), va = _mm_set1_ps(a);
    for (int x = x0; x <= x1; x += 4) {
      const __m128 dx =
          _mm_sub_ps(_mm_add_ps(_mm_set1_ps(static_cast<float>(x)), _mm_setr_ps(0, 1, 2, 3)), _mm_set1_ps(cx));
      const __m128 falloff = _mm_max_ps(_mm_sub_ps(one, _mm_add_ps(_mm_mul_ps(_mm_mul_ps(dx, dx), vinv), vqy)), none);
      const __m128 w = _mm_mul_ps(falloff, falloff);
      const size_t i = row + static_cast<size_t>(x);
      _mm_storeu_ps(density + i, _mm_add_ps(_mm_loadu_ps(density + i), w));
      _mm_storeu_ps(red + i, _mm_add_ps(_mm_loadu_ps(red + i), _mm_mul_ps(w, vr)));
      _mm_storeu_ps(green + i, _mm_add_ps(_mm_loadu_ps(green + i), _mm_mul_ps(w, vg)));
      _mm_storeu_ps(blue + i, _mm_add_ps(_mm_loadu_ps(blue + i), _mm_mul_ps(w, vb)));
      _mm_storeu_ps(alpha + i, _mm_add_ps(_mm_loadu_ps(alpha + i), _mm_mul_ps(w, va)));
    }
#else
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) - cx;
      const float falloff = std::max(1.f - (dx * dx * inverseReach2 + qy), 0.f);
      const float w = falloff * falloff;
      const size_t i = row + static_cast<size_t>(x);
      density[i] += w;
      red[i] += w * r;
      green[i] += w * g;
      blue[i] += w * b;
      alpha[i] += w * a;
    }
#endif
  }
}

CellRect LiquidField::resolve(float threshold, float opacity) {
  if (maxX_ < minX_ || maxY_ < minY_) {
    dirty_ = {};
    return {};
  }
  // One transparent cell round the touched cells, so linear filtering fades out at the edge.
  const int x0 = std::max(minX_ - 1, 0), x1 = std::min(maxX_ + 1, width_ - 1);
  const int y0 = std::max(minY_ - 1, 0), y1 = std::min(maxY_ + 1, height_ - 1);
  const float low = threshold * (1 - kEdgeSoftness), high = threshold * (1 + kEdgeSoftness);
  const float inverseRamp = high > low ? 1.f / (high - low) : 0.f;
  opacity = clamp01(opacity);
  for (int y = y0; y <= y1; ++y) {
    const size_t sums = static_cast<size_t>(y) * stride_, row = static_cast<size_t>(y) * width_;
    for (int x = x0; x <= x1; ++x) {
      const size_t i = sums + static_cast<size_t>(x);
      const float w = density_[i];
      if (w <= 0) {
        pixels_[row + static_cast<size_t>(x)] = 0;
        continue;
      }
      const float inverse = 1.f / w;
      // Below the threshold the colour is still the local mix, so filtering does not darken edges.
      float coverage = inverseRamp > 0 ? std::clamp((w - low) * inverseRamp, 0.f, 1.f) : (w >= threshold ? 1.f : 0.f);
      coverage = coverage * coverage * (3 - 2 * coverage);
      const float a = coverage * alpha_[i] * inverse * opacity;
      pixels_[row + static_cast<size_t>(x)] = toByte(a) << 24 | toByte(red_[i] * inverse) << 16 |
                                              toByte(green_[i] * inverse) << 8 | toByte(blue_[i] * inverse);
    }
  }
  dirty_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return dirty_;
}

}  // namespace engine
