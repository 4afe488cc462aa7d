#include "engine/render/sprite_canvas.h"

#include "engine/render/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// An outline with a notch, a thin neck and a vertex exactly on a pixel row, so that both the
// inside test and the near-edge search meet their awkward cases.
TEST(DistanceField, APolygonsFieldIsItsExactDistanceNearTheEdgeAndKeepsItsSignBeyond) {
  const SpriteCanvas canvas(64, 48);
  const std::vector<Vec2> outline{{4, 4},   {60, 4},  {60, 30}, {40, 30}, {36, 20.5f},
                                  {33, 30}, {33, 44}, {27, 44}, {27, 30}, {4, 30}};
  constexpr float kReach = 5;
  const DistanceField field = DistanceField::polygon(canvas, outline, kReach);
  int inside = 0;
  for (int row = 0; row < canvas.height(); ++row) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Vec2 p{x + 0.5f, static_cast<float>(canvas.height() - row) - 0.5f};
      const float exact = distance::polygon(p, outline);
      if (std::fabs(exact) < kReach)
        ASSERT_NEAR(field(p), exact, 1e-3f) << p.x << ", " << p.y;
      else
        ASSERT_EQ(field(p), exact < 0 ? -kReach : kReach) << p.x << ", " << p.y;
      inside += exact < 0;
    }
  }
  EXPECT_GT(inside, 1000);
}

}  // namespace
}  // namespace engine
