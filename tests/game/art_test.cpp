// The game's pictures drawn in code: toppings that are solid in the middle and smooth at the edge,
// cups of faint glass inside strong walls, and icons that differ from one another.
#include "content/art/cups.h"
#include "content/art/icons.h"
#include "content/art/toppings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using content::art::CupShape;
using content::art::IconKind;
using content::art::ToppingLook;
using engine::Sprite;

// Pixels are stored row by row with alpha in the lowest byte. Nothing checks the range here, so x
// and row must lie inside the sprite.
int alphaAt(const Sprite& s, int x, int row) {
  return static_cast<int>(s.rgba[static_cast<size_t>(row * s.width + x)] & 0xff);
}

// The strongest alpha in a row finds a cup's wall without knowing at which x it stands; a sprite
// of zero width gives 0.
int maxAlphaInRow(const Sprite& s, int row) {
  int best = 0;
  for (int x = 0; x < s.width; ++x) best = std::max(best, alphaAt(s, x, row));
  return best;
}

// Fraction of pixels where one sprite is covered and the other is not.
double maskDifference(const Sprite& a, const Sprite& b) {
  // An alpha above 16 counts as covered, so very faint pixels do not matter. Both sprites need the
  // same size: the loop runs over a's pixels and reads b at the same index.
  int differ = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differ += ((a.rgba[i] & 0xff) > 16) != ((b.rgba[i] & 0xff) > 16);
  // Dividing as doubles keeps the fraction, which integers would cut to 0.
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size());
}

// The alpha range, ends included, allowed at the centre pixel. A range of 255 to 255 demands full
// cover, while ice is drawn in a colour of alpha 0.55, about 140 of 255, and gets a wider one.
struct ToppingCase {
  ToppingLook look;
  int minCentreAlpha, maxCentreAlpha;
};

TEST(ToppingArt, CoveredInTheMiddleClearInTheCornerAndAntialiased) {
  const engine::Color red{0.95f, 0.3f, 0.45f, 1};
  const ToppingCase cases[] = {{ToppingLook::Round, 255, 255},
                               {ToppingLook::Star, 255, 255},
                               {ToppingLook::Heart, 255, 255},
                               {ToppingLook::Block, 255, 255},
                               {ToppingLook::Ice, 100, 250}};
  for (const ToppingCase& c : cases) {
    const std::string name(content::art::toppingLookName(c.look));
    SCOPED_TRACE(name);
    const auto s = content::art::drawTopping(
        name, c.look, 64, c.look == ToppingLook::Ice ? engine::Color{0.82f, 0.93f, 1.f, 0.55f} : red);
    // Checked with ASSERT because alphaAt() below indexes the pixels by width and height.
    ASSERT_EQ(s->rgba.size(), static_cast<size_t>(s->width * s->height));
    const int centre = alphaAt(*s, s->width / 2, s->height / 2);
    EXPECT_GE(centre, c.minCentreAlpha);
    EXPECT_LE(centre, c.maxCentreAlpha);
    EXPECT_EQ(alphaAt(*s, 0, 0), 0);
    // Some pixels sit between clear and covered: the edges are smoothed.
    EXPECT_TRUE(std::any_of(s->rgba.begin(), s->rgba.end(), [](uint32_t p) {
      const uint32_t a = p & 0xff;
      return a > 20 && a < 235;
    }));
    // The name must lead back to the same look, so the two lookups have to change together.
    EXPECT_EQ(content::art::toppingLookFromName(name), c.look);
  }
  EXPECT_EQ(content::art::toppingLookFromName("Cube"), std::nullopt);
}

TEST(CupArt, CupsAreFaintGlassInsideStrongWallsAndDistinct) {
  std::vector<std::shared_ptr<Sprite>> cups;
  for (CupShape shape : content::art::kCupShapes) {
    const std::string name(content::art::cupShapeName(shape));
    SCOPED_TRACE(name);
    // A fixed size for each shape puts the centre at (100, 130) and lets the masks be compared
    // pixel by pixel.
    const auto cup = content::art::drawCup(name, {.shape = shape, .width = 200, .height = 260});
    const int centre = alphaAt(*cup, 100, 130);
    EXPECT_GT(centre, 10);
    EXPECT_LT(centre, 128);
    EXPECT_GT(maxAlphaInRow(*cup, 130), 180);  // the walls
    EXPECT_EQ(alphaAt(*cup, 0, 0), 0);
    // Each cup is held against the earlier ones, which covers each pair once. Of 200 x 260 = 52000
    // pixels, more than 2600 must differ in cover.
    for (const auto& other : cups) EXPECT_GT(maskDifference(*cup, *other), 0.05);
    // Added only after the comparison, since a cup differs from itself by 0 and would fail.
    cups.push_back(cup);
    EXPECT_EQ(content::art::cupShapeFromName(name), shape);
  }
  // Without a size each shape takes its own.
  EXPECT_NE(content::art::drawCup("Bowl", {.shape = CupShape::Bowl})->height,
            content::art::drawCup("Tall", {.shape = CupShape::TallGlass})->height);
}

TEST(IconArt, IconsAreDistinctStrokes) {
  std::vector<std::shared_ptr<Sprite>> icons;
  for (IconKind kind : content::art::kIconKinds) {
    // No size is given, so the comparison below relies on the icons sharing one default size.
    const auto icon = content::art::drawIcon("Icon", {.kind = kind});
    SCOPED_TRACE(static_cast<int>(kind));
    const auto covered =
        std::count_if(icon->rgba.begin(), icon->rgba.end(), [](uint32_t p) { return (p & 0xff) > 200; });
    // More than a twentieth of the pixels must be nearly opaque, so an empty or barely visible
    // icon fails.
    EXPECT_GT(covered, static_cast<long>(icon->rgba.size() / 20));
    EXPECT_EQ(alphaAt(*icon, 0, 0), 0);
    // The bar is 3 percent here, lower than the 5 percent asked of the cups.
    for (const auto& other : icons) EXPECT_GT(maskDifference(*icon, *other), 0.03);
    icons.push_back(icon);
  }
}

}  // namespace
