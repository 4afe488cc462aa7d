/*
 * Checks that sprites are made once, kept under their name and handed back, and that their pixels
 * have the expected cover and colour. The calls go to the library itself and not to an object
 * owned by one test, so the tests use different names: a repeated name would bring back the
 * earlier sprite, whatever style is passed. Pixels are read from the sprite's array through two
 * small helpers, one for alpha and one for colour.
 */
#include "engine/render/sprite_library.h"

#include "engine/log/log.h"
#include "engine/render/sprite_canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Pixels lie row by row, so x = 3, row = 2 in a sprite 10 wide is element 23. Alpha is the lowest
// byte, below the three colour bytes.
int alphaAt(const Sprite& s, int x, int row) {
  return static_cast<int>(s.rgba[static_cast<size_t>(row * s.width + x)] & 0xff);
}
uint32_t rgbAt(const Sprite& s, int x, int row) { return s.rgba[static_cast<size_t>(row * s.width + x)] >> 8; }

TEST(SpriteLibrary, MadeOnceAndCachedByName) {
  const SpritePtr first = SpriteLibrary::roundedRect("Test/Cached", {.width = 32, .height = 16});
  // The second request asks for 8 by 8 yet gets the 32 wide sprite, because the name alone
  // decides.
  const SpritePtr again = SpriteLibrary::roundedRect("Test/Cached", {.width = 8, .height = 8});
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->width, 32);
  EXPECT_EQ(SpriteLibrary::find("Test/Cached"), first);
  EXPECT_EQ(SpriteLibrary::find("Test/NeverMade"), nullptr);
}

TEST(SpriteLibrary, ADefinedSpriteIsMadeOnItsFirstRequestOnly) {
  int made = 0;
  SpriteLibrary::define("Test/Lazy", [&made](const std::string& name) {
    ++made;
    return SpriteCanvas(12, 10).finish(name, 100, Color::clear());
  });
  EXPECT_EQ(made, 0);
  // Looking a sprite up does not run its maker; only get does.
  EXPECT_EQ(SpriteLibrary::find("Test/Lazy"), nullptr);
  const SpritePtr first = SpriteLibrary::get("Test/Lazy");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 12);
  EXPECT_EQ(SpriteLibrary::get("Test/Lazy"), first);
  EXPECT_EQ(made, 1);

  // The capture has to exist before the failing request, or the error would go unrecorded.
  log::Capture capture;
  EXPECT_EQ(SpriteLibrary::get("Test/NeitherMadeNorDefined"), nullptr);
  EXPECT_TRUE(capture.contains("Test/NeitherMadeNorDefined", log::Level::Error)) << capture.text();
}

struct ShapeCase {
  const char* name;
  // A function, so that the sprite is made when its test runs and not while the cases are being
  // registered.
  std::function<SpritePtr()> make;
  int minCentreAlpha, maxCentreAlpha;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, CoveredInTheMiddleClearInTheCornerAndAntialiased) {
  const SpritePtr s = GetParam().make();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->rgba.size(), static_cast<size_t>(s->width * s->height));
  const int centre = alphaAt(*s, s->width / 2, s->height / 2);
  EXPECT_GE(centre, GetParam().minCentreAlpha);
  EXPECT_LE(centre, GetParam().maxCentreAlpha);
  EXPECT_EQ(alphaAt(*s, 0, 0), 0);
  // Some pixels sit between clear and covered: the edges are smoothed.
  const auto partial = std::count_if(s->rgba.begin(), s->rgba.end(), [](uint32_t p) {
    const uint32_t a = p & 0xff;
    // The limits leave out almost clear and almost solid pixels, which could come from rounding.
    return a > 20 && a < 235;
  });
  EXPECT_GT(partial, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Library, Shapes,
    ::testing::Values(
        ShapeCase{"RoundedRect", [] { return SpriteLibrary::roundedRect("Test/Rounded", {.radius = 16}); }, 255, 255},
        ShapeCase{"Ring",
                  [] {
                    return SpriteLibrary::circle(
                        "Test/Ring", {.fill = Color::clear(), .outline = Color::white(), .outlineWidth = 6});
                  },
                  0, 0},
        ShapeCase{"SoftCircle", [] { return SpriteLibrary::circle("Test/Soft", {.softness = 1}); }, 240, 255},
        ShapeCase{"Drop", [] { return SpriteLibrary::drop("Test/DropShape", {}); }, 230, 255}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(SpriteLibrary, NineSliceBordersCoverTheCornersAndClearPixelsKeepTheFillColour) {
  const SpritePtr panel = SpriteLibrary::roundedRect(
      "Test/Panel", {.width = 64, .height = 48, .radius = 16, .fill = Color{1, 0, 0, 1}, .nineSlice = true});
  EXPECT_TRUE(panel->sliced());
  // One more than the radius of 16, so the whole rounded corner lies inside the unstretched
  // border.
  EXPECT_FLOAT_EQ(panel->borderLeft, 17);
  EXPECT_FLOAT_EQ(panel->borderTop, 17);
  EXPECT_EQ(alphaAt(*panel, 0, 0), 0);
  // A clear pixel still holds red; blending it with its neighbours then brings in no foreign
  // colour at the edge.
  EXPECT_EQ(rgbAt(*panel, 0, 0), 0xff0000u);
}

TEST(SpriteLibrary, GradientRunsFromTheFirstColourToTheSecond) {
  const SpritePtr g = SpriteLibrary::gradient("Test/Gradient", {.from = Color::white(), .to = Color::black()});
  // Black to white is grey throughout, so the lowest colour byte stands for all three.
  EXPECT_GT(rgbAt(*g, 0, 0) & 0xff, 250u);
  EXPECT_LT(rgbAt(*g, 0, g->height - 1) & 0xff, 5u);
  const SpritePtr across =
      SpriteLibrary::gradient("Test/GradientAcross", {.width = 64,
                                                      .height = 2,
                                                      .from = Color::black(),
                                                      .to = Color::white(),
                                                      .direction = GradientDirection::LeftToRight});
  EXPECT_LT(rgbAt(*across, 0, 1) & 0xff, 5u);
  EXPECT_GT(rgbAt(*across, 63, 1) & 0xff, 250u);
}

}  // namespace
}  // namespace engine
