#include "engine/render/liquid_field.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Argb {
  int a, r, g, b;
};
Argb unpack(uint32_t p) {
  return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
          static_cast<int>(p & 0xff)};
}

class Field : public ::testing::Test {
 protected:
  void SetUp() override { field.begin(200, 100, 4); }  // 50 x 25 cells
  LiquidField field;
};

TEST_F(Field, LoneDropIsLiquidNearItsCentreAndClearBeyondItsReach) {
  field.splat({{100, 50}, 8, Color{1, 0, 0, 1}}, 2);
  const CellRect region = field.resolve(0.5f, 1);
  // Reach 16 pixels = 4 cells either side of cell 24.5, plus the transparent margin.
  EXPECT_EQ(region.x, 20);
  EXPECT_EQ(region.width, 10);
  const Argb centre = unpack(field.pixel(24, 12));
  EXPECT_EQ(centre.a, 255);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(unpack(field.pixel(24 + 4, 12)).a, 0);  // at the edge of its reach
  EXPECT_EQ(field.pixel(5, 5), 0u);
  // The lone drop's surface lies about at its own radius: 2 cells out is inside, 3 is outside.
  EXPECT_GT(unpack(field.pixel(24 + 1, 12)).a, 200);
  EXPECT_LT(unpack(field.pixel(24 + 3, 12)).a, 30);
}

TEST_F(Field, ColoursMixByDensityAndOpacityScalesAlpha) {
  field.splat({{98, 50}, 8, Color{1, 0, 0, 1}}, 2);
  field.splat({{102, 50}, 8, Color{0, 0, 1, 1}}, 2);
  field.resolve(0.5f, 0.5f);
  const Argb middle = unpack(field.pixel(24, 12));
  EXPECT_NEAR(middle.a, 128, 2);
  EXPECT_NEAR(middle.r, middle.b, 40);
  EXPECT_GT(middle.r, 80);
  EXPECT_EQ(middle.g, 0);
}

TEST_F(Field, DropsCloseTogetherMergeWhereEachAloneBarelyReaches) {
  const LiquidDrop left{{84, 50}, 8, Color::white()}, right{{116, 50}, 8, Color::white()};
  field.splat(left, 3);
  field.resolve(0.5f, 1);
  const int alone = unpack(field.pixel(24, 12)).a;
  field.begin(200, 100, 4);
  field.splat(left, 3);
  field.splat(right, 3);
  field.resolve(0.5f, 1);
  EXPECT_LT(alone, 64);
  EXPECT_GT(unpack(field.pixel(24, 12)).a, 240);
}

TEST_F(Field, NextFrameStartsEmpty) {
  field.splat({{100, 50}, 8, Color::white()}, 2);
  field.resolve(0.5f, 1);
  field.begin(200, 100, 4);
  EXPECT_TRUE(field.resolve(0.5f, 1).empty());
  for (int y = 0; y < field.height(); ++y)
    for (int x = 0; x < field.width(); ++x) ASSERT_EQ(field.pixel(x, y), 0u) << x << "," << y;
  // Drops splatted but never resolved are cleared too.
  field.splat({{100, 50}, 8, Color::white()}, 2);
  field.begin(200, 100, 4);
  field.splat({{20, 20}, 4, Color::white()}, 2);
  field.resolve(0.5f, 1);
  EXPECT_EQ(field.pixel(24, 12), 0u);
}

TEST_F(Field, DropsOutsideTheViewLeaveItEmpty) {
  field.splat({{-100, 50}, 8, Color::white()}, 2);
  field.splat({{100, 500}, 8, Color::white()}, 2);
  EXPECT_TRUE(field.resolve(0.5f, 1).empty());
}

}  // namespace
}  // namespace engine
