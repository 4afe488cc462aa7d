#include "engine/render/liquid_field.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr float kMinKernelCells = 0.75f;  // smaller kernels could fall between cell centres and vanish
// The surface's look in view pixels, from each pixel's distance to the surface (the density's
// excess over the threshold divided by its slope): the edge fades in over kEdgePixels and a rim
// kRimPixels wide just inside it is paler, whether the liquid is one drop or a settled cupful.
constexpr float kEdgePixels = 1.5f;
constexpr float kRimPixels = 2.f;
constexpr float kRimLightness = 0.4f;  // how far towards white the rim goes at the edge
// Pixels whose neighbouring cells all lie below this fraction of the threshold are clear.
constexpr float kClearBelow = 0.4f;

float smoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

#if defined(__SSE2__)
// smoothStep(0, to, x) on four values.
__m128 smoothStepFour(float to, __m128 x) {
  const __m128 t = _mm_min_ps(_mm_max_ps(_mm_div_ps(x, _mm_set1_ps(to)), _mm_setzero_ps()), _mm_set1_ps(1));
  return _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(_mm_set1_ps(3), _mm_mul_ps(_mm_set1_ps(2), t)));
}
#endif

}  // namespace

void LiquidField::begin(int viewWidth, int viewHeight, int cellPixels) {
  cellPixels = std::max(cellPixels, 1);
  if (viewWidth != viewWidth_ || viewHeight != viewHeight_ || cellPixels != cellPixels_) {
    viewWidth_ = std::max(viewWidth, 0);
    viewHeight_ = std::max(viewHeight, 0);
    cellPixels_ = cellPixels;
    width_ = std::max((viewWidth_ + cellPixels - 1) / cellPixels, 1);
    height_ = std::max((viewHeight_ + cellPixels - 1) / cellPixels, 1);
    // Rows of sums have room for a splat's last group of four cells to run past the edge.
    stride_ = (width_ + 3) / 4 * 4 + 4;
    const size_t sums = static_cast<size_t>(stride_) * static_cast<size_t>(height_);
    for (auto* channel : {&density_, &red_, &green_, &blue_, &alpha_}) channel->assign(sums, 0.f);
    image_.assign(static_cast<size_t>(viewWidth_) * static_cast<size_t>(viewHeight_), 0u);
    dirtyCells_ = dirtyPixels_ = {};
  } else {
    clearCells(dirtyCells_);
    clearPixels(dirtyPixels_);
    // Drops splatted without a resolve after them.
    if (maxX_ >= minX_ && maxY_ >= minY_) clearCells({minX_, minY_, maxX_ - minX_ + 1, maxY_ - minY_ + 1});
  }
  dirtyCells_ = dirtyPixels_ = {};
  minX_ = width_, minY_ = height_, maxX_ = -1, maxY_ = -1;
}

void LiquidField::clearCells(const GridRect& cells) {
  for (int y = cells.y; y < cells.y + cells.height; ++y) {
    // Sums as far as the splats' groups of four may have reached.
    const size_t sums = static_cast<size_t>(y) * stride_ + cells.x;
    const size_t n = static_cast<size_t>(std::min(cells.width + 4, stride_ - cells.x));
    for (auto* channel : {&density_, &red_, &green_, &blue_, &alpha_}) std::fill_n(channel->data() + sums, n, 0.f);
  }
}

void LiquidField::clearPixels(const GridRect& pixels) {
  for (int y = pixels.y; y < pixels.y + pixels.height; ++y)
    std::fill_n(image_.data() + static_cast<size_t>(y) * viewWidth_ + pixels.x, static_cast<size_t>(pixels.width), 0u);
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

void LiquidField::mixColours(const GridRect& cells) {
  for (int y = cells.y; y < cells.y + cells.height; ++y) {
    const size_t row = static_cast<size_t>(y) * stride_;
    for (int x = cells.x; x < cells.x + cells.width; ++x) {
      const size_t i = row + static_cast<size_t>(x);
      // Empty cells keep 0: they only ever mix in with weight that their zero density cancels.
      const float inverse = density_[i] > 0 ? 1.f / density_[i] : 0.f;
      red_[i] *= inverse, green_[i] *= inverse, blue_[i] *= inverse, alpha_[i] *= inverse;
    }
  }
}

GridRect LiquidField::resolve(float threshold, float opacity) {
  const GridRect region = prepareResolve(threshold, opacity);
  resolveRows(0, viewHeight_);
  return region;
}

GridRect LiquidField::prepareResolve(float threshold, float opacity) {
  resolving_ = {};
  if (maxX_ < minX_ || maxY_ < minY_) return {};
  // The touched cells and one empty cell round them, so the surface closes inside the region.
  const int x0 = std::max(minX_ - 1, 0), x1 = std::min(maxX_ + 1, width_ - 1);
  const int y0 = std::max(minY_ - 1, 0), y1 = std::min(maxY_ + 1, height_ - 1);
  dirtyCells_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  mixColours(dirtyCells_);

  // Pixels whose centres lie between the region's first and last cell centres: each mixes the
  // four cells round it.
  const float cell = static_cast<float>(cellPixels_), inverseCell = 1.f / cell;
  const int px0 = std::max(static_cast<int>(std::ceil((static_cast<float>(x0) + 0.5f) * cell - 0.5f)), 0);
  const int px1 = std::min(static_cast<int>(std::floor((static_cast<float>(x1) + 0.5f) * cell - 0.5f)), viewWidth_ - 1);
  const int py0 = std::max(static_cast<int>(std::ceil((static_cast<float>(y0) + 0.5f) * cell - 0.5f)), 0);
  const int py1 =
      std::min(static_cast<int>(std::floor((static_cast<float>(y1) + 0.5f) * cell - 0.5f)), viewHeight_ - 1);
  if (px0 > px1 || py0 > py1) return {};

  // Each pixel column's left cell (counted from x0) and how far it lies towards the next: the same
  // for every row.
  const size_t columns = static_cast<size_t>(x1 - x0 + 1);
  columnCell_.resize(static_cast<size_t>(px1 - px0 + 1));
  columnAcross_.resize(columnCell_.size());
  for (int px = px0; px <= px1; ++px) {
    const float fx = (static_cast<float>(px) + 0.5f) * inverseCell - 0.5f - static_cast<float>(x0);
    const int i = std::clamp(static_cast<int>(fx), 0, static_cast<int>(columns) - 1);
    columnCell_[static_cast<size_t>(px - px0)] = static_cast<uint32_t>(i);
    columnAcross_[static_cast<size_t>(px - px0)] = std::clamp(fx - static_cast<float>(i), 0.f, 1.f);
  }
  dirtyPixels_ = {px0, py0, px1 - px0 + 1, py1 - py0 + 1};
  resolving_ = {dirtyCells_, dirtyPixels_, threshold, clamp01(opacity)};
  return dirtyPixels_;
}

void LiquidField::resolveRows(int firstRow, int endRow) {
  const GridRect& cells = resolving_.cells;
  const GridRect& pixels = resolving_.pixels;
  if (pixels.empty()) return;
  const int x0 = cells.x, y0 = cells.y, y1 = cells.y + cells.height - 1;
  const int px0 = pixels.x, py0 = std::max(pixels.y, firstRow), py1 = std::min(pixels.y + pixels.height, endRow) - 1;
  const float threshold = resolving_.threshold, opacity = resolving_.opacity;
  const float clearBelow = threshold * kClearBelow;
  const float cell = static_cast<float>(cellPixels_), inverseCell = 1.f / cell;
  const float rim2 = kRimPixels * kRimPixels * inverseCell * inverseCell;

  // One pixel row's worth of cells mixed between the two cell rows round it, and how much the
  // density grows from the upper cell row to the lower; each thread has its own. They hold one
  // cell more than the region so the next always exists.
  const size_t columns = static_cast<size_t>(cells.width);
  thread_local std::vector<float> rowDensity, rowRed, rowGreen, rowBlue, rowAlpha, rowSlope;
  const std::vector<float>* planes[] = {&density_, &red_, &green_, &blue_, &alpha_};
  std::vector<float>* rows[] = {&rowDensity, &rowRed, &rowGreen, &rowBlue, &rowAlpha, &rowSlope};
  for (std::vector<float>* row : rows) row->resize(columns + 1);
  const float* d = rowDensity.data();
  const float* dy = rowSlope.data();
  const float *r = rowRed.data(), *g = rowGreen.data(), *b = rowBlue.data(), *a = rowAlpha.data();

  for (int py = py0; py <= py1; ++py) {
    // The two cell rows round this pixel row, mixed once for the whole row.
    const float fy = (static_cast<float>(py) + 0.5f) * inverseCell - 0.5f;
    const int j = std::clamp(static_cast<int>(std::floor(fy)), y0, y1);
    const float ty = std::clamp(fy - static_cast<float>(j), 0.f, 1.f);
    const size_t above = static_cast<size_t>(j) * stride_ + static_cast<size_t>(x0);
    const size_t below = j < y1 ? above + static_cast<size_t>(stride_) : above;
    for (size_t p = 0; p < 5; ++p) {
      const float* top = planes[p]->data() + above;
      const float* bottom = planes[p]->data() + below;
      float* out = rows[p]->data();
      for (size_t i = 0; i < columns; ++i) out[i] = top[i] + (bottom[i] - top[i]) * ty;
      out[columns] = out[columns - 1];
    }
    for (size_t i = 0; i < columns; ++i) rowSlope[i] = density_[below + i] - density_[above + i];
    rowSlope[columns] = rowSlope[columns - 1];
    uint32_t* line = image_.data() + static_cast<size_t>(py) * viewWidth_ + px0;
    const auto shade = [&](size_t c) {
      const size_t k = columnCell_[c];
      const float d0 = d[k], d1 = d[k + 1];
      if (d0 <= clearBelow && d1 <= clearBelow) {
        line[c] = 0;
        return;
      }
      const float t = columnAcross_[c];
      const float excess = d0 + (d1 - d0) * t - threshold;
      // Density per cell across and down; the surface is where the density meets the threshold,
      // and excess / slope is how many pixels in from it a pixel lies.
      const float slopeX = d1 - d0;
      const float slopeY = dy[k] + (dy[k + 1] - dy[k]) * t;
      const float slope2 = slopeX * slopeX + slopeY * slopeY;
      float coverage = 1, light = 0;
      if (excess <= 0 || excess * excess < rim2 * slope2) {
        const float inside = excess * cell / std::max(std::sqrt(slope2), 1e-4f);
        coverage = smoothStep(0, 1, inside / kEdgePixels + 0.5f);
        if (coverage <= 0) {
          line[c] = 0;
          return;
        }
        light = kRimLightness * (1 - smoothStep(0, kRimPixels, inside));
      }
      auto channel = [&](const float* v) {
        const float mixed = v[k] + (v[k + 1] - v[k]) * t;
        return static_cast<uint32_t>((mixed + (1 - mixed) * light) * 255.f + 0.5f);
      };
      const float alpha = coverage * (a[k] + (a[k + 1] - a[k]) * t) * opacity;
      line[c] = static_cast<uint32_t>(alpha * 255.f + 0.5f) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    };
#if defined(__SSE2__)
    // shade() for pixels c..c+3, which lie between the same two cells.
    const auto shadeFour = [&](size_t c) {
      const size_t k = columnCell_[c];
      const float d0 = d[k], d1 = d[k + 1];
      if (d0 <= clearBelow && d1 <= clearBelow) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + c), _mm_setzero_si128());
        return;
      }
      const __m128 t = _mm_loadu_ps(columnAcross_.data() + c);
      const auto lerp = [&](const float* v) {
        return _mm_add_ps(_mm_set1_ps(v[k]), _mm_mul_ps(_mm_set1_ps(v[k + 1] - v[k]), t));
      };
      const __m128 excess = _mm_sub_ps(lerp(d), _mm_set1_ps(threshold));
      const __m128 slopeX = _mm_set1_ps(d1 - d0), slopeY = lerp(dy);
      const __m128 slope2 = _mm_add_ps(_mm_mul_ps(slopeX, slopeX), _mm_mul_ps(slopeY, slopeY));
      const __m128 edge = _mm_or_ps(_mm_cmple_ps(excess, _mm_setzero_ps()),
                                    _mm_cmplt_ps(_mm_mul_ps(excess, excess), _mm_mul_ps(_mm_set1_ps(rim2), slope2)));
      const __m128 inside =
          _mm_div_ps(_mm_mul_ps(excess, _mm_set1_ps(cell)), _mm_max_ps(_mm_sqrt_ps(slope2), _mm_set1_ps(1e-4f)));
      const __m128 edgeCoverage =
          smoothStepFour(1, _mm_add_ps(_mm_div_ps(inside, _mm_set1_ps(kEdgePixels)), _mm_set1_ps(0.5f)));
      const __m128 edgeLight =
          _mm_mul_ps(_mm_set1_ps(kRimLightness), _mm_sub_ps(_mm_set1_ps(1), smoothStepFour(kRimPixels, inside)));
      // Inside the edge, coverage 1 and no light.
      const __m128 coverage = _mm_or_ps(_mm_and_ps(edge, edgeCoverage), _mm_andnot_ps(edge, _mm_set1_ps(1)));
      const __m128 light = _mm_and_ps(edge, edgeLight);
      const __m128 clear = _mm_and_ps(edge, _mm_cmple_ps(edgeCoverage, _mm_setzero_ps()));
      const auto channel = [&](const float* v) {
        const __m128 mixed = lerp(v);
        const __m128 lit = _mm_add_ps(mixed, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1), mixed), light));
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(lit, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
      };
      const __m128 alpha = _mm_mul_ps(_mm_mul_ps(coverage, lerp(a)), _mm_set1_ps(opacity));
      const __m128i alphaByte = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(alpha, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
      const __m128i argb = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(alphaByte, 24), _mm_slli_epi32(channel(r), 16)),
                                        _mm_or_si128(_mm_slli_epi32(channel(g), 8), channel(b)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line + c), _mm_andnot_si128(_mm_castps_si128(clear), argb));
    };
#endif
    const size_t count = columnCell_.size();
    for (size_t c = 0; c < count;) {
#if defined(__SSE2__)
      // Four pixels between the same two cells (cells of four pixels or more): shaded at once,
      // with the arithmetic of shade() done in the same order, so to the same bits.
      if (c + 3 < count && columnCell_[c] == columnCell_[c + 3]) {
        shadeFour(c);
        c += 4;
        continue;
      }
#endif
      shade(c++);
    }
  }
}

}  // namespace engine
