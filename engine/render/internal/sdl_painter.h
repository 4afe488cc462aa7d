// Inside engine_render only: the SDL side of drawing. Sprite textures, fonts and text textures are
// cached here and belong to one SDL_Renderer; SdlPainter is the Painter the screen passes get, and
// the world pass draws its sprites through the same calls.
#pragma once

#include "engine/render/internal/prepared_sprites.h"
#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine::detail {

// One texture per sprite, uploaded on first use and dropped after a while unused.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null only when the sprite has no pixels or SDL is out of memory (logged once).
  SDL_Texture* get(const Sprite& sprite);
  // The frame counter that decides what counts as unused; call once a frame.
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    // A sprite freed and another made at its address must not reuse the old texture.
    const void* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<const Sprite*, Entry> entries_;
  uint64_t frame_ = 0;
  bool warned_ = false;
};

// Fonts by pixel size, and each string drawn kept as a texture in its colour: only a see-through
// colour leaves SDL a tint to apply (a tinted copy is several times slower in its software renderer).
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // Null texture when no font could load or the text is empty. The colour's alpha is not used.
  Text get(std::string_view utf8, int pixelSize, bool bold, int wrapWidth, TextAlign align, SDL_Color color);
  // Unwrapped size; an estimate when no font could load.
  Vec2 measure(std::string_view utf8, int pixelSize, bool bold);
  void endFrame();

 private:
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::array<std::string, 2> paths_;  // regular, bold
  std::array<bool, 2> failed_{false, false};
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct Entry {
    Text text;
    uint64_t lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, bool, int, int, uint32_t>, Entry> texts_;
  uint64_t frame_ = 0;
  bool ttfReady_ = false;
};

class SdlPainter final : public Painter {
 public:
  // With prepared (SDL's software renderer), steady upright draws are copies of prepared textures.
  SdlPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, PreparedSprites* prepared)
      : renderer_(renderer), textures_(textures), texts_(texts), prepared_(prepared) {}

  void setScreenSize(Vec2 size) { screenSize_ = size; }
  Vec2 screenSize() const override { return screenSize_; }
  void fillRect(const Rect& rect, Color color) override;
  void drawSprite(const Sprite& sprite, const Rect& rect, Color tint, float rotationDegrees = 0) override;
  void drawSpriteFilled(const Sprite& sprite, const Rect& rect, Color tint, const FillSpec& fill) override;
  void drawText(std::string_view utf8, const Rect& rect, float pixelSize, Color color, TextAlign align) override;
  Vec2 measureText(std::string_view utf8, float pixelSize) override;
  void setClip(std::optional<Rect> rect) override;

  // A textured quad: corners in screen pixels with their texture coordinates 0..1, any shape.
  void drawQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                Color tint);

 private:
  void drawSliced(const Sprite& sprite, SDL_Texture* texture, const Rect& rect, float rotationDegrees);
  bool drawPrepared(const Sprite& sprite, const Rect& rect, Color tint);
  float borderScale(const Sprite& sprite) const;

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  PreparedSprites* prepared_;
  Vec2 screenSize_;
};

SDL_Color toSdlColor(Color color);

}  // namespace engine::detail
