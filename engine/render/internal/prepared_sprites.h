// Inside engine_render only: SDL's software renderer copies a texture at its own size without a
// tint several times faster than it stretches or tints one, and the UI draws the same sprites at
// the same size and colour frame after frame. So a draw asked for on two frames running is kept as
// a texture already sized, nine-sliced and tinted, and from then on costs a plain copy. Draws that
// change every frame (a tween fading or scaling) are left to the generic path.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine::detail {

class PreparedSprites {
 public:
  explicit PreparedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PreparedSprites();
  PreparedSprites(const PreparedSprites&) = delete;
  PreparedSprites& operator=(const PreparedSprites&) = delete;

  // The sprite as width x height pixels tinted, nine-sliced at borderScale screen pixels a border
  // pixel when it has borders. Null the first frame a draw is seen, or when no texture can be made.
  SDL_Texture* get(const Sprite& sprite, int width, int height, Color tint, float borderScale);
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    const Sprite* sprite;
    const void* pixels;  // a sprite freed and another made at its address must not match
    int width, height;
    uint32_t tint;  // RGBA bytes
    int borderScaleMilli;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // null while only seen once
    bool failed = false;             // no texture could be made: drawn the generic way
    uint64_t lastUsed = 0;
  };
  SDL_Texture* make(const Sprite& sprite, int width, int height, Color tint, float borderScale);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 0;
};

}  // namespace engine::detail
