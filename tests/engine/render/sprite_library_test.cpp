#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

int alphaAt(const Sprite& s, int x, int row) {
  return static_cast<int>(s.rgba[static_cast<size_t>(row * s.width + x)] & 0xff);
}
uint32_t rgbAt(const Sprite& s, int x, int row) { return s.rgba[static_cast<size_t>(row * s.width + x)] >> 8; }

int maxAlphaInRow(const Sprite& s, int row) {
  int best = 0;
  for (int x = 0; x < s.width; ++x) best = std::max(best, alphaAt(s, x, row));
  return best;
}

// Fraction of pixels where one sprite is covered and the other is not.
double maskDifference(const Sprite& a, const Sprite& b) {
  int differ = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differ += ((a.rgba[i] & 0xff) > 16) != ((b.rgba[i] & 0xff) > 16);
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size());
}

TEST(SpriteLibrary, MadeOnceAndCachedByName) {
  const SpritePtr first = SpriteLibrary::roundedRect("Test/Cached", {.width = 32, .height = 16});
  const SpritePtr again = SpriteLibrary::roundedRect("Test/Cached", {.width = 8, .height = 8});
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->width, 32);
  EXPECT_EQ(SpriteLibrary::find("Test/Cached"), first);
  EXPECT_EQ(SpriteLibrary::find("Test/NeverMade"), nullptr);
}

struct ShapeCase {
  const char* name;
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
        ShapeCase{"Drop", [] { return SpriteLibrary::drop("Test/DropShape", {}); }, 230, 255},
        ShapeCase{"RoundCandy", [] { return SpriteLibrary::candy("Test/CandyRound", {.shape = CandyShape::Round}); },
                  255, 255},
        ShapeCase{"StarCandy", [] { return SpriteLibrary::candy("Test/CandyStar", {.shape = CandyShape::Star}); }, 255,
                  255},
        ShapeCase{"HeartCandy", [] { return SpriteLibrary::candy("Test/CandyHeart", {.shape = CandyShape::Heart}); },
                  255, 255},
        ShapeCase{"IceCube", [] { return SpriteLibrary::iceCube("Test/Ice", {}); }, 100, 250}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(SpriteLibrary, CupsAreFaintGlassInsideStrongWallsAndDistinct) {
  const CupShape shapes[] = {CupShape::Glass, CupShape::Mug,    CupShape::TallGlass,
                             CupShape::Bowl,  CupShape::Bottle, CupShape::Jar};
  std::vector<SpritePtr> cups;
  for (CupShape shape : shapes) {
    const SpritePtr cup = SpriteLibrary::cup("Test/Cup" + std::to_string(static_cast<int>(shape)),
                                             {.shape = shape, .width = 200, .height = 260});
    SCOPED_TRACE(static_cast<int>(shape));
    const int centre = alphaAt(*cup, 100, 130);
    EXPECT_GT(centre, 10);
    EXPECT_LT(centre, 128);
    EXPECT_GT(maxAlphaInRow(*cup, 130), 180);  // the walls
    EXPECT_EQ(alphaAt(*cup, 0, 0), 0);
    for (const SpritePtr& other : cups) EXPECT_GT(maskDifference(*cup, *other), 0.05);
    cups.push_back(cup);
  }
  // Without a size each shape takes its own.
  EXPECT_NE(SpriteLibrary::cup("Test/CupBowlSized", {.shape = CupShape::Bowl})->height,
            SpriteLibrary::cup("Test/CupTallSized", {.shape = CupShape::TallGlass})->height);
}

TEST(SpriteLibrary, IconsAreDistinctStrokes) {
  const IconKind kinds[] = {IconKind::Back, IconKind::Reset, IconKind::Swap, IconKind::Settings, IconKind::Close};
  std::vector<SpritePtr> icons;
  for (IconKind kind : kinds) {
    const SpritePtr icon = SpriteLibrary::icon("Test/Icon" + std::to_string(static_cast<int>(kind)), {.kind = kind});
    SCOPED_TRACE(static_cast<int>(kind));
    const auto covered =
        std::count_if(icon->rgba.begin(), icon->rgba.end(), [](uint32_t p) { return (p & 0xff) > 200; });
    EXPECT_GT(covered, static_cast<long>(icon->rgba.size() / 20));
    EXPECT_EQ(alphaAt(*icon, 0, 0), 0);
    for (const SpritePtr& other : icons) EXPECT_GT(maskDifference(*icon, *other), 0.03);
    icons.push_back(icon);
  }
}

TEST(SpriteLibrary, NineSliceBordersCoverTheCornersAndClearPixelsKeepTheFillColour) {
  const SpritePtr panel = SpriteLibrary::roundedRect(
      "Test/Panel", {.width = 64, .height = 48, .radius = 16, .fill = Color{1, 0, 0, 1}, .nineSlice = true});
  EXPECT_TRUE(panel->sliced());
  EXPECT_FLOAT_EQ(panel->borderLeft, 17);
  EXPECT_FLOAT_EQ(panel->borderTop, 17);
  EXPECT_EQ(alphaAt(*panel, 0, 0), 0);
  EXPECT_EQ(rgbAt(*panel, 0, 0), 0xff0000u);
}

TEST(SpriteLibrary, GradientRunsFromTheFirstColourToTheSecond) {
  const SpritePtr g = SpriteLibrary::gradient("Test/Gradient", {.from = Color::white(), .to = Color::black()});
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
