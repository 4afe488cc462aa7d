#include "engine/render/liquid_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
  void SetUp() override { field.begin(200, 100, 4); }  // 50 x 25 cells of 4 pixels
  int alpha(int x, int y) const { return unpack(field.pixel(x, y)).a; }
  LiquidField field;
};

TEST_F(Field, LoneDropIsLiquidNearItsCentreAndClearBeyondItsReach) {
  field.splat({{100, 50}, 8, Color{1, 0, 0, 1}}, 2);
  const GridRect region = field.resolve(0.5f, 1);
  // Reach 16 pixels = 4 cells either side of cell 24.5 and a clear cell beyond: pixels from the
  // centre of cell 20 to that of cell 29.
  EXPECT_EQ(region.x, 82);
  EXPECT_EQ(region.width, 36);
  const Argb centre = unpack(field.pixel(100, 50));
  EXPECT_EQ(centre.a, 255);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(alpha(116, 50), 0);  // at the edge of its reach
  EXPECT_EQ(field.pixel(5, 5), 0u);
  // The lone drop's surface lies about at its own radius.
  EXPECT_GT(alpha(104, 50), 200);
  EXPECT_LT(alpha(113, 50), 30);
}

TEST_F(Field, ResolvingInBandsOfRowsGivesTheSamePixels) {
  auto splatAll = [](LiquidField& f) {
    f.begin(200, 100, 4);
    for (int i = 0; i < 40; ++i)
      f.splat({{20.f + 4.3f * static_cast<float>(i), 30.f + 1.7f * static_cast<float>(i % 9)},
               6,
               Color{static_cast<float>(i % 2), 0.5f, static_cast<float>(i % 3) / 2, 1}},
              2);
  };
  LiquidField whole;
  splatAll(whole);
  const GridRect expected = whole.resolve(0.5f, 0.8f);
  splatAll(field);
  const GridRect region = field.prepareResolve(0.5f, 0.8f);
  EXPECT_EQ(region.x, expected.x);
  EXPECT_EQ(region.height, expected.height);
  // Out of order, and bands that end past the view.
  for (auto [first, end] : {std::pair{40, 47}, {0, 40}, {47, 48}, {48, 1000}}) field.resolveRows(first, end);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(field.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
}

TEST_F(Field, LoneDropIsRoundWithASoftEdgeAPixelOrTwoWide) {
  field.splat({{100.5f, 50.5f}, 8, Color::white()}, 2);
  field.resolve(0.5f, 1);
  // Along eight directions: where the edge crosses half alpha, and how many pixels it takes to fade.
  std::vector<float> edges;
  for (int k = 0; k < 8; ++k) {
    const float angle = static_cast<float>(k) * 3.14159265f / 4;
    int soft = 0;
    float edge = 0;
    for (float s = 0; s < 16; s += 0.25f) {
      const int x = static_cast<int>(std::floor(100.5f + s * std::cos(angle)));
      const int y = static_cast<int>(std::floor(50.5f + s * std::sin(angle)));
      const int a = alpha(x, y);
      if (edge == 0 && a < 128) edge = s;
      if (s == std::floor(s) && a > 12 && a < 243) ++soft;
    }
    edges.push_back(edge);
    EXPECT_GE(soft, 1) << "direction " << k;  // anti-aliased, not a hard step
    EXPECT_LE(soft, 4) << "direction " << k;  // but not a blur
  }
  const auto [least, most] = std::minmax_element(edges.begin(), edges.end());
  EXPECT_LT(*most - *least, 1.5f);  // round: no cross or square from the coarse cells
  EXPECT_NEAR(*least, 8.5f, 1.5f);
}

TEST_F(Field, ASettledSurfaceHasALighterRimAndKeepsItsColourInside) {
  // A block of red drops packed as in a cup: its top edge is the surface.
  for (int y = 40; y <= 90; y += 6)
    for (int x = 40; x <= 160; x += 6)
      field.splat({{static_cast<float>(x), static_cast<float>(y)}, 4, Color{1, 0, 0, 1}}, 2);
  field.resolve(0.5f, 1);
  const Argb inside = unpack(field.pixel(100, 70));
  EXPECT_EQ(inside.a, 255);
  EXPECT_EQ(inside.g, 0);
  // Down from above the block: the first opaque pixel is paler than the inside.
  int y = 20;
  while (alpha(100, y) < 250) ++y;
  const Argb rim = unpack(field.pixel(100, y));
  EXPECT_GT(rim.g, 20);
  EXPECT_EQ(rim.r, 255);
  EXPECT_LT(y, 40);
}

TEST_F(Field, ColoursMixByDensityAndOpacityScalesAlpha) {
  field.splat({{98, 50}, 8, Color{1, 0, 0, 1}}, 2);
  field.splat({{102, 50}, 8, Color{0, 0, 1, 1}}, 2);
  field.resolve(0.5f, 0.5f);
  const Argb middle = unpack(field.pixel(100, 50));
  EXPECT_NEAR(middle.a, 128, 2);
  EXPECT_NEAR(middle.r, middle.b, 40);
  EXPECT_GT(middle.r, 80);
  EXPECT_EQ(middle.g, 0);
}

TEST_F(Field, DropsCloseTogetherMergeWhereEachAloneBarelyReaches) {
  const LiquidDrop left{{84, 50}, 8, Color::white()}, right{{116, 50}, 8, Color::white()};
  field.splat(left, 3);
  field.resolve(0.5f, 1);
  const int alone = alpha(100, 50);
  field.begin(200, 100, 4);
  field.splat(left, 3);
  field.splat(right, 3);
  field.resolve(0.5f, 1);
  EXPECT_LT(alone, 64);
  EXPECT_GT(alpha(100, 50), 240);
}

TEST_F(Field, NextFrameStartsEmpty) {
  field.splat({{100, 50}, 8, Color::white()}, 2);
  field.resolve(0.5f, 1);
  field.begin(200, 100, 4);
  EXPECT_TRUE(field.resolve(0.5f, 1).empty());
  for (int y = 0; y < field.viewHeight(); ++y)
    for (int x = 0; x < field.viewWidth(); ++x) ASSERT_EQ(field.pixel(x, y), 0u) << x << "," << y;
  // Drops splatted but never resolved are cleared too.
  field.splat({{100, 50}, 8, Color::white()}, 2);
  field.begin(200, 100, 4);
  field.splat({{20, 20}, 4, Color::white()}, 2);
  field.resolve(0.5f, 1);
  EXPECT_EQ(field.pixel(100, 50), 0u);
}

TEST_F(Field, DropsOutsideTheViewLeaveItEmpty) {
  field.splat({{-100, 50}, 8, Color::white()}, 2);
  field.splat({{100, 500}, 8, Color::white()}, 2);
  EXPECT_TRUE(field.resolve(0.5f, 1).empty());
}

}  // namespace
}  // namespace engine
