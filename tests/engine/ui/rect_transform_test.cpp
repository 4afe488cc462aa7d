/*
 * Checks how anchors, pivots, offsets, scale and rotation turn into rects, first in canvas units
 * and then in window pixels. The canvas is 1080x1920 units with y up from the bottom left, while
 * window pixels run down from the top left at half that size, until the last test changes the
 * screen. Setters are followed directly by reads, with no layout or frame between them, so the
 * rects must reflect the current values.
 */
#include "ui_fixture.h"

namespace engine::testing {
namespace {

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect canvasRect;  // root canvas units, y up, on the 1080x1920 canvas
};

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotAndStretchPlaceTheRectInItsParent) {
  // Take the stretched case: the size is 1080 - 40 by 1920 - 60, and the pivot sits at the
  // parent's centre moved by -10, at (530, 950). Going back half the size gives the corner (10,
  // 20). In the top left case the pivot is at (20, 1890), and the rect hangs 50 below it, at 1840.
  const std::vector<AnchorCase> cases{
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
      {"pivot moves the rect", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {200, 100}, {340, 960, 200, 100}},
      {"stretched both ways with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60}, {10, 20, 1040, 1860}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {-100, 200}, {50, 50, 980, 200}},
  };
  GameObject& canvas = makeCanvas("Canvas");
  for (const AnchorCase& c : cases) {
    GameObject& o = engine.createObject(c.name, &canvas);
    RectTransform& rt = o.addComponent<RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setAnchoredPosition(c.anchoredPosition);
    rt.setSizeDelta(c.sizeDelta);
    EXPECT_TRUE(near(rt.canvasRect(), c.canvasRect)) << c.name;
    // Window pixels: half the size, y measured down from the top.
    const Rect& r = c.canvasRect;
    // Flipping y uses the rect's top edge: the top left case reaches up to 1890, so it starts
    // (1920 - 1890) / 2 = 15 pixels down.
    EXPECT_TRUE(near(rt.screenRect(), {r.x / 2, (1920 - r.yMax()) / 2, r.width / 2, r.height / 2})) << c.name;
  }
}

TEST_F(RectLayout, OffsetsMoveOneCornerAndKeepTheOther) {
  GameObject& canvas = makeCanvas("Canvas");
  RectTransform& rt = engine.createObject("panel", &canvas).addComponent<RectTransform>();
  rt.stretchToParent();
  rt.setOffsetMin({10, 20});
  rt.setOffsetMax({-30, -40});
  EXPECT_TRUE(near(rt.canvasRect(), {10, 20, 1040, 1860}));
  // Moving the lower left corner must change position and size together, so that the other corner
  // stays: the width grows from 1040 to 1050 and the height from 1860 to 1880.
  rt.setOffsetMin({0, 0});
  EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));
  EXPECT_TRUE(near(rt.canvasRect(), {0, 0, 1050, 1880}));

  // With both anchors at one point the parent's size adds nothing, so the size asked for next is
  // the whole size.
  rt.setAnchors({.5f, .5f}, {.5f, .5f});
  rt.setSizeWithCurrentAnchors({300, 200});
  EXPECT_EQ(rt.rect().width, 300);
  EXPECT_EQ(rt.rect().height, 200);
}

TEST_F(RectLayout, TransformScaleAndRotationApplyAboutThePivotAndReachChildren) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& panel = box("panel", canvas, {100, 100, 200, 100});  // pivot at its top left
  GameObject& inner = engine.createObject("inner", &panel);
  inner.addComponent<RectTransform>().stretchToParent();
  panel.transform().setLocalScale({2, 2, 1});
  // The pivot is at (100, 1820) with y up. Doubling to 400x200 keeps that corner fixed and grows
  // right and down, so the bottom edge is 1820 - 200 = 1620.
  EXPECT_TRUE(near(inner.getComponent<RectTransform>()->canvasRect(), {100, 1620, 400, 200}));
  EXPECT_EQ(inner.getComponent<RectTransform>()->rect().width, 200);  // its own units stay unscaled

  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalRotation(90);  // counter-clockwise about the top left corner: up from it
  // The 200-long side now points up from the corner and the 100-long side points right, so width
  // and height swap, and the rect passes the canvas top at 1920.
  EXPECT_TRUE(near(inner.getComponent<RectTransform>()->canvasRect(), {100, 1820, 100, 200}));
}

TEST_F(RectLayout, AnObjectWithoutARectTransformFillsItsParent) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& panel = box("panel", canvas, {100, 100, 200, 100});
  GameObject& plain = engine.createObject("plain", &panel);
  RectTransform& leaf = engine.createObject("leaf", &plain).addComponent<RectTransform>();
  leaf.stretchToParent();
  // The leaf gets the panel's full rect through the plain object between them; its bottom edge is
  // 1920 - 100 - 100 = 1720.
  EXPECT_TRUE(near(leaf.canvasRect(), {100, 1720, 200, 100}));
}

struct ScaleCase {
  int screenWidth, screenHeight;
  ScaleMode mode;
  Vec2 canvasSize;  // reference units
};

TEST_F(RectLayout, TheReferenceResolutionScalesToTheScreen) {
  // The canvas size is the screen size divided by the scale. On the square screen the first mode
  // gives 1080 / 0.75 = 1440, while Fit takes the smaller ratio, 1080 / 0.5625 = 1920, so the
  // whole reference area stays visible.
  const std::vector<ScaleCase> cases{
      {540, 960, ScaleMode::MatchWidthOrHeight, {1080, 1920}},
      {1080, 1920, ScaleMode::Fit, {1080, 1920}},
      // Square screen: the geometric mean of 1 and 0.5625 is 0.75.
      {1080, 1080, ScaleMode::MatchWidthOrHeight, {1440, 1440}},
      {1080, 1080, ScaleMode::Fit, {1920, 1920}},
  };
  // One canvas serves all cases, so its size has to follow each change of screen and mode rather
  // than keep the first result.
  Canvas& canvas = *makeCanvas("Canvas").getComponent<Canvas>();
  for (const ScaleCase& c : cases) {
    Screen::setSize(c.screenWidth, c.screenHeight);
    canvas.scaleMode = c.mode;
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.01f) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.01f) << c.screenWidth << "x" << c.screenHeight;
    // Whatever the scale, the canvas must cover the window exactly.
    EXPECT_TRUE(near(canvas.getComponent<RectTransform>()->screenRect(),
                     {0, 0, static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)}));
  }
}

}  // namespace
}  // namespace engine::testing
