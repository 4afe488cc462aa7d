#include "engine/render/internal/software_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {
namespace {

constexpr float kFixedOne = 65536.f;  // texel positions are 16.16 fixed point

uint32_t toByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// How much of the second of two neighbouring texels a sample takes, 0..255 of 256.
#if defined(__SSE2__)
struct Weight {
  __m128i keep, take;  // 256 - w and w in every 16-bit lane
};
Weight weightOf(uint32_t w) {
  return {_mm_set1_epi16(static_cast<short>(256 - w)), _mm_set1_epi16(static_cast<short>(w))};
}
#else
struct Weight {
  uint32_t take;
};
Weight weightOf(uint32_t w) { return {w}; }
#endif

// Blends the bilinear mix of four texels (t00 t01 above t10 t11) over *dst, tinted.
class Shader {
 public:
  Shader(Color tint, TexelOrder order, Blend blend)
      : tintR_(toByte(tint.r) + 1),
        tintG_(toByte(tint.g) + 1),
        tintB_(toByte(tint.b) + 1),
        tintA_(toByte(tint.a) + 1),
        alphaMask_(order == TexelOrder::Argb ? 0xff000000u : 0xffu),
        argb_(order == TexelOrder::Argb),
        plain_(tintR_ == 256 && tintG_ == 256 && tintB_ == 256 && tintA_ == 256),
        replace_(blend == Blend::Replace) {
#if defined(__SSE2__)
    tint_ = _mm_setr_epi16(static_cast<short>(tintB_), static_cast<short>(tintG_), static_cast<short>(tintR_),
                           static_cast<short>(tintA_), 0, 0, 0, 0);
#endif
  }

  void operator()(uint32_t* dst, uint32_t t00, uint32_t t01, uint32_t t10, uint32_t t11, const Weight& across,
                  const Weight& down) const {
    const uint32_t alphas = t00 & t01 & t10 & t11 & alphaMask_;
    if (((t00 | t01 | t10 | t11) & alphaMask_) == 0) return;  // all clear: nothing to add
#if defined(__SSE2__)
    // Four channels a pixel in 16-bit lanes: across both rows at once, then down.
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t00)), _mm_cvtsi32_si128(static_cast<int>(t01))), zero);
    const __m128i lower = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t10)), _mm_cvtsi32_si128(static_cast<int>(t11))), zero);
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(upper, lower), across.keep),
                                                       _mm_mullo_epi16(_mm_unpackhi_epi64(upper, lower), across.take)),
                                         8);
    put(dst,
        _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(mixed, down.keep), _mm_mullo_epi16(_mm_srli_si128(mixed, 8), down.take)), 8),
        alphas == alphaMask_);
#else
    // Two channels at a time in the 8 spare bits above each; the weights add up to 256.
    constexpr uint32_t kLanes = 0x00FF00FFu;
    const uint32_t wu = across.take, wv = down.take;
    const uint32_t w0 = (256 - wu) * (256 - wv) >> 8, w1 = wu * (256 - wv) >> 8, w2 = (256 - wu) * wv >> 8;
    const uint32_t w3 = 256 - w0 - w1 - w2;
    const uint32_t low = ((t00 & kLanes) * w0 + (t01 & kLanes) * w1 + (t10 & kLanes) * w2 + (t11 & kLanes) * w3) >> 8;
    const uint32_t high =
        (t00 >> 8 & kLanes) * w0 + (t01 >> 8 & kLanes) * w1 + (t10 >> 8 & kLanes) * w2 + (t11 >> 8 & kLanes) * w3;
    put(dst, (low & kLanes) | (high & ~kLanes), alphas == alphaMask_);
#endif
  }

  // A pixel centred on one texel: what operator() gives with both weights zero, without the mixing.
  void operator()(uint32_t* dst, uint32_t texel) const {
    const uint32_t alpha = texel & alphaMask_;
    if (alpha == 0) return;
#if defined(__SSE2__)
    put(dst, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), _mm_setzero_si128()), alpha == alphaMask_);
#else
    put(dst, texel, alpha == alphaMask_);
#endif
  }

 private:
#if defined(__SSE2__)
  // Tints the texel (its four channels in 16-bit lanes, in the texture's order) and lays it over *dst.
  void put(uint32_t* dst, __m128i texel, bool opaque) const {
    const __m128i zero = _mm_setzero_si128();
    if (!argb_) texel = _mm_shufflelo_epi16(texel, _MM_SHUFFLE(0, 3, 2, 1));  // lanes A B G R to B G R A
    if (plain_ && opaque) {
      // Opaque and untinted: the texel replaces what is there.
      *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(texel, texel)));
      return;
    }
    if (!plain_) texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tint_), 8);
    if (replace_) {
      *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(texel, texel)));
      return;
    }
    const int alpha = _mm_extract_epi16(texel, 3);
    if (alpha == 0) return;
    // Straight-alpha "over"; alpha 255 counts as 256, and the alpha lane comes out as a + d (1 - a).
    const int a = alpha + (alpha >> 7);
    texel = _mm_insert_epi16(texel, 255, 3);
    const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*dst)), zero);
    const __m128i out =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texel, _mm_set1_epi16(static_cast<short>(a))),
                                     _mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(256 - a)))),
                       8);
    *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
  }
#else
  // Tints the texel (in the texture's order) and lays it over *dst.
  void put(uint32_t* dst, uint32_t texel, bool opaque) const {
    constexpr uint32_t kLanes = 0x00FF00FFu;
    if (!argb_) texel = texel >> 8 | texel << 24;
    if (plain_ && opaque) {
      *dst = texel | 0xff000000u;
      return;
    }
    const uint32_t alpha = ((texel >> 24) * tintA_) >> 8;
    const uint32_t r = ((texel >> 16 & 0xff) * tintR_) >> 8, g = ((texel >> 8 & 0xff) * tintG_) >> 8;
    const uint32_t b = ((texel & 0xff) * tintB_) >> 8;
    if (replace_) {
      *dst = alpha << 24 | r << 16 | g << 8 | b;
      return;
    }
    if (alpha == 0) return;
    const uint32_t a = alpha + (alpha >> 7), inverse = 256 - a;
    const uint32_t under = *dst;
    const uint32_t rb = (((r << 16 | b) * a + (under & kLanes) * inverse) >> 8) & kLanes;
    const uint32_t gg = (((g << 8) * a + (under & 0xff00u) * inverse) >> 8) & 0xff00u;
    const uint32_t outAlpha = alpha + (((under >> 24) * inverse) >> 8);
    *dst = std::min(outAlpha, 255u) << 24 | rb | gg;
  }
#endif

  uint32_t tintR_, tintG_, tintB_, tintA_;  // 1..256: (c * tint) >> 8 multiplies by the tint
  uint32_t alphaMask_;
  bool argb_;
  bool plain_;  // a white, opaque tint
  bool replace_;
#if defined(__SSE2__)
  __m128i tint_;
#endif
};

// Where along a row (or column) of texels a fixed-point position falls: the two texels either side,
// clamped to the texture, and the weight of the second.
struct Tap {
  int first, second;
  Weight weight;
};

Tap tapAt(int32_t fixed, int last) {
  const int i = fixed >> 16;  // floor, also below zero
  return {std::clamp(i, 0, last), std::clamp(i + 1, 0, last), weightOf(static_cast<uint32_t>(fixed >> 8) & 0xff)};
}

}  // namespace

void fillTarget(const RasterTarget& target, Color color) {
  const uint32_t value = toByte(color.a) << 24 | toByte(color.r) << 16 | toByte(color.g) << 8 | toByte(color.b);
  for (int y = std::max(target.firstRow, 0); y < std::min(target.height, target.endRow); ++y)
    std::fill_n(target.pixels + static_cast<size_t>(y) * target.pitch, target.width, value);
}

void drawQuad(const RasterTarget& target, const RasterTexture& texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& texels, Color tint, Blend blend) {
  if (!texture.pixels || texture.width <= 0 || texture.height <= 0 || tint.a <= 0) return;
  // p = c0 + e1 s + e2 t over s, t in [0, 1]; the texel position follows the same s and t.
  const Vec2 c0 = corners[0], e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-6f) return;
  const float dsdx = e2.y / det, dsdy = -e2.x / det, dtdx = -e1.y / det, dtdy = e1.x / det;
  const Vec2 u1 = texels[1] - texels[0], u2 = texels[3] - texels[0];
  // Texel position (less half a texel, so whole numbers land on texel centres) per screen pixel.
  const float dudx = u1.x * dsdx + u2.x * dtdx, dvdx = u1.y * dsdx + u2.y * dtdx;
  const float dudy = u1.x * dsdy + u2.x * dtdy;
  auto texelAt = [&](float x, float y) {  // at the centre of pixel (x, y)
    const float px = x + 0.5f - c0.x, py = y + 0.5f - c0.y;
    const float s = px * dsdx + py * dsdy, t = px * dtdx + py * dtdy;
    return Vec2{texels[0].x + u1.x * s + u2.x * t - 0.5f, texels[0].y + u1.y * s + u2.y * t - 0.5f};
  };

  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  const int y0 = std::max({static_cast<int>(std::ceil(minY - 0.5f)), 0, target.firstRow});
  const int y1 = std::min({static_cast<int>(std::floor(maxY - 0.5f)), target.height - 1, target.endRow - 1});
  if (y0 > y1) return;
  const Shader shade(tint, texture.order, blend);
  const int lastU = texture.width - 1, lastV = texture.height - 1;
  // Upright quads (most sprites, and the liquid) have u depend on x alone and v on y alone: the
  // horizontal taps are worked out once for all rows.
  const bool upright = std::fabs(dvdx) < 1e-6f && std::fabs(dudy) < 1e-6f;
  thread_local std::vector<Tap> columns;  // reused from quad to quad
  int columnsFrom = -1, columnsTo = -2;   // the pixels columns holds taps for
  bool columnsCentred = false;            // every column's pixel centre lies on a texel's

  for (int y = y0; y <= y1; ++y) {
    // s and t at the centre of pixel (0, y); the pixels whose s and t both lie in [0, 1] are drawn.
    const float py = static_cast<float>(y) + 0.5f - c0.y, px = 0.5f - c0.x;
    const float s0 = px * dsdx + py * dsdy, t0 = px * dtdx + py * dtdy;
    float lo = 0, hi = static_cast<float>(target.width - 1);
    auto clip = [&](float start, float slope) {
      if (std::fabs(slope) < 1e-12f) {
        if (start < 0 || start > 1) hi = -1;
        return;
      }
      float a = -start / slope, b = (1 - start) / slope;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a), hi = std::min(hi, b);
    };
    clip(s0, dsdx);
    clip(t0, dtdx);
    const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));
    if (x0 > x1) continue;
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    const Vec2 start = texelAt(static_cast<float>(x0), static_cast<float>(y));

    if (upright) {
      if (x0 != columnsFrom || x1 != columnsTo) {
        columnsFrom = x0, columnsTo = x1;
        columns.resize(static_cast<size_t>(x1 - x0 + 1));
        columnsCentred = true;
        for (int x = x0; x <= x1; ++x) {
          const auto fixed = static_cast<int32_t>((start.x + dudx * static_cast<float>(x - x0)) * kFixedOne);
          columns[static_cast<size_t>(x - x0)] = tapAt(fixed, lastU);
          columnsCentred &= (fixed & 0xff00) == 0;
        }
      }
      const auto fixedV = static_cast<int32_t>(start.y * kFixedOne);
      const Tap down = tapAt(fixedV, lastV);
      const uint32_t* top = texture.pixels + static_cast<size_t>(down.first) * texture.width;
      const uint32_t* bottom = texture.pixels + static_cast<size_t>(down.second) * texture.width;
      if (columnsCentred && (fixedV & 0xff00) == 0) {
        // Texels drawn one to a pixel (the liquid's own image): nothing to mix.
        for (int x = x0; x <= x1; ++x) shade(row + x, top[columns[static_cast<size_t>(x - x0)].first]);
        continue;
      }
      for (int x = x0; x <= x1; ++x) {
        const Tap& across = columns[static_cast<size_t>(x - x0)];
        shade(row + x, top[across.first], top[across.second], bottom[across.first], bottom[across.second],
              across.weight, down.weight);
      }
      continue;
    }

    int32_t fu = static_cast<int32_t>(start.x * kFixedOne), fv = static_cast<int32_t>(start.y * kFixedOne);
    const int32_t stepU = static_cast<int32_t>(dudx * kFixedOne), stepV = static_cast<int32_t>(dvdx * kFixedOne);
    for (int x = x0; x <= x1; ++x, fu += stepU, fv += stepV) {
      // tapAt's arithmetic written out: this loop is the hot one for turned sprites.
      const int iu = fu >> 16, iv = fv >> 16;
      const int ua = std::clamp(iu, 0, lastU), ub = std::clamp(iu + 1, 0, lastU);
      const uint32_t* top = texture.pixels + std::clamp(iv, 0, lastV) * texture.width;
      const uint32_t* bottom = texture.pixels + std::clamp(iv + 1, 0, lastV) * texture.width;
      shade(row + x, top[ua], top[ub], bottom[ua], bottom[ub], weightOf(static_cast<uint32_t>(fu >> 8) & 0xff),
            weightOf(static_cast<uint32_t>(fv >> 8) & 0xff));
    }
  }
}

}  // namespace engine::detail
