/*
 * Pins the results of the vector, colour, clamp and rectangle helpers on small values that can be
 * checked by hand.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathTest, VectorsNormaliseAndAZeroVectorStaysZero) {
  EXPECT_FLOAT_EQ((Vec2{3, 4}).length(), 5);
  const Vec2 unit = Vec2{3, 4}.normalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);
  EXPECT_EQ(Vec2{}.normalized(), Vec2{});
  // 2 * {1, -2} is {2, -4}, and taking {1, 1} away leaves {1, -5}.
  EXPECT_EQ((2 * Vec2{1, -2} - Vec2{1, 1}), (Vec2{1, -5}));
  EXPECT_FLOAT_EQ((Vec2{1, 2}).dot({3, -4}), -5);
  EXPECT_EQ(Vec3(Vec2{1, 2}, 3).xy(), (Vec2{1, 2}));
}

TEST(MathTest, ColoursComeFromHexAndLerpRunsFromStartToEnd) {
  EXPECT_EQ(Color::fromRgb(0xFF8000), (Color{1, 128 / 255.f, 0, 1}));
  EXPECT_EQ(Color::fromRgb(0x000000, 0.5f), (Color{0, 0, 0, 0.5f}));
  // A sum of 4 needs a difference of 1 in all four channels, so alpha counts too.
  EXPECT_FLOAT_EQ(Color::white().distanceSquared(Color::clear()), 4);
  for (const float a : {-3.f, 0.1f, 7.f}) {
    // The start has to come back exactly; the end and the midpoint may carry rounding error.
    EXPECT_EQ(lerp(a, 0.3f, 0), a);
    EXPECT_NEAR(lerp(a, 0.3f, 1), 0.3f, 1e-6f);
    EXPECT_NEAR(lerp(a, 0.3f, 0.5f), (a + 0.3f) / 2, 1e-6f);
  }
  EXPECT_EQ(clamp01(-1), 0);
  EXPECT_EQ(clamp01(0.25f), 0.25f);
  EXPECT_EQ(clamp01(2), 1);
}

TEST(MathTest, RectanglesIncludeTheirEdges) {
  const Rect r{1, 2, 3, 4};
  struct Case {
    Vec2 point;
    bool inside;
  };
  // The rectangle spans x 1 to 4 and y 2 to 6, so the first two points are opposite corners.
  for (const Case& c : {Case{{1, 2}, true}, Case{{4, 6}, true}, Case{{2.5f, 3}, true}, Case{{0.9f, 3}, false},
                        Case{{4.1f, 3}, false}, Case{{2, 6.1f}, false}})
    EXPECT_EQ(r.contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  EXPECT_TRUE(r.overlaps({4, 6, 1, 1}));  // touching at a corner
  EXPECT_FALSE(r.overlaps({4.5f, 0, 1, 10}));
  EXPECT_TRUE(r.overlaps({2, 3, 0.5f, 0.5f}));  // inside
}

}  // namespace
}  // namespace engine
