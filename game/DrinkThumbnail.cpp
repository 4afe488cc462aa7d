#include "game/DrinkThumbnail.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Shape of the tumbler, as fractions of the thumbnail's size (y from the top).
constexpr float kTop = 0.1f, kBottom = 0.92f;         // rim and foot
constexpr float kTopHalfWidth = 0.36f, kBottomHalfWidth = 0.26f;
constexpr float kWall = 0.035f, kFoot = 0.07f;        // glass thickness at the sides and the foot
constexpr float kLiquidTop = 0.3f;                    // liquid surface
constexpr float kBlendFrom = 0.45f, kBlendTo = 0.62f;  // band (of the liquid's height) where the colours meet

constexpr Color32 kGlass{222, 234, 244, 200};
constexpr Color32 kEmptyGlass{255, 255, 255, 40};
constexpr Color32 kClear{0, 0, 0, 0};

Color32 Mix(Color32 a, Color32 b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

float SmoothStep(float from, float to, float v) {
  const float t = std::clamp((v - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Color32 PixelAt(float u, float v, Color32 bottom, Color32 top) {
  if (v < kTop || v > kBottom) return kClear;
  const float halfWidth = kTopHalfWidth + (kBottomHalfWidth - kTopHalfWidth) * (v - kTop) / (kBottom - kTop);
  const float dx = std::abs(u - 0.5f);
  if (dx > halfWidth) return kClear;
  if (dx > halfWidth - kWall || v > kBottom - kFoot) return kGlass;
  Color32 inside = kEmptyGlass;
  if (v >= kLiquidTop) {
    const float depth = (v - kLiquidTop) / (kBottom - kFoot - kLiquidTop);
    inside = Mix(top, bottom, SmoothStep(kBlendFrom, kBlendTo, depth));
  }
  // A soft highlight down the left side of the glass.
  const float fromLeftWall = u - (0.5f - halfWidth + kWall);
  if (fromLeftWall >= 0.02f && fromLeftWall < 0.06f) inside = Mix(inside, Color32{255, 255, 255, 255}, 0.3f);
  return inside;
}

}  // namespace

engine::SpritePtr MakeDrinkThumbnail(Color32 bottom, Color32 top, std::string name, int size) {
  assert(size >= 16 && "a thumbnail needs room for its glass");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  sprite->width = sprite->height = size;
  sprite->pixelsPerUnit = static_cast<float>(size);
  sprite->rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      sprite->rgba[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          PixelAt(u, v, bottom, top).Packed();
    }
  return sprite;
}
