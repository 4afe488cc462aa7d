/*
 * Draws the gold aura and sparkle, and offers each through the sprite library under a fixed name
 * and size. The aura computes its coverage for each pixel, because it fades gradually, while the
 * sparkle is a filled polygon with a white core.
 */
#include "content/art/reward_art.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;

const Color kGlow = Color::fromRgb(0xFFC94D);
constexpr float kPi = 3.14159265358979f;
constexpr int kRays = 12;

}  // namespace

std::shared_ptr<engine::Sprite> drawRewardAura(const std::string& name, int size) {
  engine::SpriteCanvas canvas(size, size);
  const Vec2 c{canvas.w() / 2, canvas.h() / 2};
  const float radius = canvas.w() / 2;
  // Rays that fade towards the rim over a soft round glow.
  canvas.paint(
      [&](Vec2 p) {
        const Vec2 q = p - c;
        const float r = q.length() / radius;
        // The canvas corners lie beyond the rim, where 1 - r would turn negative.
        if (r >= 1) return 0.f;
        // Counts rays round the circle, 30 degrees each. The jump from 12 to 0 on the left falls
        // midway between two rays, where nothing is painted, so no seam shows.
        const float turns = (std::atan2(q.y, q.x) + kPi) / (2 * kPi) * kRays;
        const float across = std::fabs(turns - std::floor(turns) - 0.5f);  // 0 on a ray's axis, 0.5 between rays
        // Full strength up to 1/6 from the axis, then down to nothing at 1/4: a ray 15 degrees
        // wide whose middle 10 are solid.
        const float ray = std::clamp((0.25f - across) * 12, 0.f, 1.f);
        return 0.8f * ray * (1 - r);
      },
      kGlow);
  canvas.paint([&](Vec2 p) { return 0.6f * std::max(0.f, 1 - (p - c).length() / (0.55f * radius)); }, Color::white());
  return canvas.finish(name, 100, kGlow.withAlpha(0));
}

std::shared_ptr<engine::Sprite> drawSparkle(const std::string& name, int size) {
  engine::SpriteCanvas canvas(size, size);
  const float s = canvas.w();
  const Vec2 c{s / 2, s / 2};
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4 + kPi / 2;
    // Even points are the long tips, up, left, down and right; odd ones are the notches between.
    // At 64 pixels they lie 30.7 and 7.7 from the centre.
    const float r = (i % 2 == 0 ? 0.48f : 0.12f) * s;
    points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  canvas.fill([&](Vec2 p) { return engine::distance::polygon(p, points); }, kGlow);
  canvas.fill([&](Vec2 p) { return engine::distance::circle(p, c, 0.08f * s); }, Color::white());
  return canvas.finish(name, 100, kGlow.withAlpha(0));
}

// The size isn't part of the name, so another size needs a name of its own.
engine::SpritePtr rewardAura() {
  return engine::SpriteLibrary::cached("RewardAura", [](const std::string& own) { return drawRewardAura(own, 256); });
}

engine::SpritePtr sparkle() {
  return engine::SpriteLibrary::cached("RewardSparkle", [](const std::string& own) { return drawSparkle(own, 64); });
}

}  // namespace content::art
