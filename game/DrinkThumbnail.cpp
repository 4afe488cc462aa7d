#include "game/DrinkThumbnail.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Shape of the tumbler, as fractions of the thumbnail's size (y from the top).
constexpr float kTop = 0.1f, kBottom = 0.92f;  // rim and foot
constexpr float kTopHalfWidth = 0.36f, kBottomHalfWidth = 0.26f;
constexpr float kWall = 0.035f, kFoot = 0.07f;         // glass thickness at the sides and the foot
constexpr float kLiquidTop = 0.3f;                     // liquid surface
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

// What one row of the picture holds: everything that depends only on its height, worked out once,
// so that a pixel costs a few comparisons (27 thumbnails are painted while the catalogue loads).
struct Row {
  bool empty = true;  // above the rim or below the foot
  float halfWidth = 0;
  bool foot = false;
  Color32 inside, highlighted;
};

Row RowAt(float v, Color32 bottom, Color32 top) {
  Row row;
  if (v < kTop || v > kBottom) return row;
  row.empty = false;
  row.halfWidth = kTopHalfWidth + (kBottomHalfWidth - kTopHalfWidth) * (v - kTop) / (kBottom - kTop);
  row.foot = v > kBottom - kFoot;
  row.inside = kEmptyGlass;
  if (v >= kLiquidTop) {
    const float depth = (v - kLiquidTop) / (kBottom - kFoot - kLiquidTop);
    row.inside = Mix(top, bottom, SmoothStep(kBlendFrom, kBlendTo, depth));
  }
  row.highlighted = Mix(row.inside, Color32{255, 255, 255, 255}, 0.3f);  // a soft highlight down the left side
  return row;
}

Color32 PixelAt(float u, const Row& row) {
  if (row.empty) return kClear;
  const float dx = std::abs(u - 0.5f);
  if (dx > row.halfWidth) return kClear;
  if (dx > row.halfWidth - kWall || row.foot) return kGlass;
  const float fromLeftWall = u - (0.5f - row.halfWidth + kWall);
  return fromLeftWall >= 0.02f && fromLeftWall < 0.06f ? row.highlighted : row.inside;
}

}  // namespace

engine::SpritePtr MakeDrinkThumbnail(Color32 bottom, Color32 top, std::string name, int size) {
  assert(size >= 16 && "a thumbnail needs room for its glass");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  sprite->width = sprite->height = size;
  sprite->pixelsPerUnit = static_cast<float>(size);
  sprite->rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  // Pixel centres as fractions of the size, the same for every row and column.
  std::vector<float> centres(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) centres[static_cast<size_t>(i)] = (i + 0.5f) / size;
  uint32_t* pixel = sprite->rgba.data();
  for (const float v : centres) {
    const Row row = RowAt(v, bottom, top);
    for (const float u : centres) *pixel++ = PixelAt(u, row).Packed();
  }
  return sprite;
}

std::vector<engine::SpritePtr> MakeDrinkThumbnails(std::span<const DrinkThumbnailOrder> orders, int size) {
  std::vector<engine::SpritePtr> made(orders.size());
  std::atomic<size_t> next{0};
  auto paint = [&] {
    for (size_t i = next++; i < orders.size(); i = next++)
      made[i] = MakeDrinkThumbnail(orders[i].bottom, orders[i].top, orders[i].name, size);
  };
  // A few helpers besides the caller: more would cost more to start than they save.
  constexpr size_t kMaxHelpers = 3, kOrdersPerHelper = 4;
  const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  const size_t helpers = std::min({kMaxHelpers, cores - 1, orders.size() / kOrdersPerHelper});
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(paint);
    paint();
  }  // joins the helpers
  return made;
}
