/*
 * Keeps sprites that were already scaled, sliced and tinted on the CPU as textures of the exact
 * size they are drawn at. get returns null the first time it meets a key and builds the texture
 * when the key comes back in a later frame, so sizes and tints that change constantly cost no
 * texture. endFrame advances the frame counter on which both this rule and the clean-up of old
 * entries rest.
 */
#include "engine/render/internal/prepared_sprites.h"

#include "engine/render/internal/nine_slice.h"
#include "engine/render/internal/software_raster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine::detail {
namespace {

constexpr uint64_t kSweepEveryFrames = 60;
constexpr uint64_t kUnusedFrames = 600;  // a prepared texture unused for about ten seconds goes

// Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 128.
uint32_t toByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
uint32_t packTint(Color c) { return toByte(c.r) << 24 | toByte(c.g) << 16 | toByte(c.b) << 8 | toByte(c.a); }

}  // namespace

size_t PreparedSprites::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.sprite);
  for (const size_t part :
       {std::hash<const void*>()(k.pixels), static_cast<size_t>(k.width), static_cast<size_t>(k.height),
        static_cast<size_t>(k.tint), static_cast<size_t>(k.borderScaleMilli)})
    h = h * 1000003u ^ part;
  return h;
}

PreparedSprites::~PreparedSprites() {
  // The textures belong to the renderer, so this object has to be destroyed before it.
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* PreparedSprites::get(const Sprite& sprite, int width, int height, Color tint, float borderScale) {
  // The border scale is keyed in thousandths, 1.5 as 1500, and as 0 for unsliced sprites, which
  // then share one entry whatever the scale.
  const Key key{&sprite, sprite.rgba.data(), width,
                height,  packTint(tint),     sprite.sliced() ? static_cast<int>(std::lround(borderScale * 1000)) : 0};
  auto [it, added] = entries_.try_emplace(key);
  Entry& entry = it->second;
  // Must be worked out before lastUsed is overwritten. A second draw within the same frame does
  // not count as a return.
  const bool seenBefore = !added && entry.lastUsed < frame_;
  entry.lastUsed = frame_;
  if (!entry.texture && !entry.failed && seenBefore) {
    entry.texture = make(sprite, width, height, tint, borderScale);
    // Remembers the failure, so that a sprite that cannot be built is not tried again at the next
    // draw.
    entry.failed = !entry.texture;
  }
  return entry.texture;
}

SDL_Texture* PreparedSprites::make(const Sprite& sprite, int width, int height, Color tint, float borderScale) {
  const size_t texels = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
  if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() < texels) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const RasterTarget target{pixels.data(), width, height, width};
  const RasterTexture texture{sprite.rgba.data(), sprite.width, sprite.height, TexelOrder::Rgba};
  auto piece = [&](float sx0, float sy0, float sx1, float sy1, float dx0, float dy0, float dx1, float dy1) {
    // A border of zero or a middle squeezed to nothing leaves a piece without area.
    if (sx1 <= sx0 || sy1 <= sy0 || dx1 <= dx0 || dy1 <= dy0) return;
    drawQuad(target, texture, {Vec2{dx0, dy0}, {dx1, dy0}, {dx1, dy1}, {dx0, dy1}},
             {Vec2{sx0, sy0}, {sx1, sy0}, {sx1, sy1}, {sx0, sy1}}, tint, Blend::Replace);
  };
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (sprite.sliced()) {
    // Whole-pixel edges let neighbouring pieces meet exactly on a pixel boundary.
    const NineSlice s = nineSlice(sprite, {0, 0, w, h}, borderScale, true);
    for (size_t row = 0; row < 3; ++row)
      for (size_t column = 0; column < 3; ++column)
        piece(s.srcX[column], s.srcY[row], s.srcX[column + 1], s.srcY[row + 1], s.dstX[column], s.dstY[row],
              s.dstX[column + 1], s.dstY[row + 1]);
  } else {
    piece(0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height), 0, 0, w, h);
  }
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!made) return nullptr;
  SDL_UpdateTexture(made, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

void PreparedSprites::endFrame() {
  ++frame_;
  if (frame_ % kSweepEveryFrames != 0) return;
  std::erase_if(entries_, [&](auto& item) {
    const Entry& entry = item.second;
    // Seen once and not again: a draw that changes from frame to frame.
    if (!entry.texture && !entry.failed) return frame_ - entry.lastUsed > 1;
    // Failed entries age out by the same rule, after which their key starts afresh.
    if (frame_ - entry.lastUsed < kUnusedFrames) return false;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    return true;
  });
}

}  // namespace engine::detail
