#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class Drawing : public UiTest {
 protected:
  // The order of the fills by their colour's red channel, which the tests use as a label.
  std::vector<int> fillOrder() {
    RecordingPainter painter;
    ui.draw(painter);
    std::vector<int> order;
    for (const PaintCall& c : painter.calls)
      if (c.kind == PaintCall::Fill) order.push_back(static_cast<int>(std::lround(c.color.r * 10)));
    return order;
  }
  GameObject& labelled(GameObject& parent, int label) {
    GameObject& o = box("box" + std::to_string(label), parent, {0, 0, 100, 100});
    o.getComponent<Image>()->color = {label / 10.f, 0, 0, 1};
    return o;
  }
};

TEST_F(Drawing, CanvasesDrawBottomToTopAndTreesParentFirst) {
  GameObject& popup = makeCanvas("Popup", -3, "Popup");
  GameObject& overlay = makeCanvas("Overlay", 0);
  GameObject& camera = makeCanvas("World UI", 50);
  camera.getComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  labelled(popup, 6);
  GameObject& parent = labelled(overlay, 2);
  labelled(parent, 3);
  labelled(overlay, 5);
  // A nested canvas that overrides sorting draws in its own turn; one that does not, in place.
  GameObject& raised = labelled(parent, 7);
  Canvas& raisedCanvas = raised.addComponent<Canvas>();
  raisedCanvas.overrideSorting = true;
  raisedCanvas.sortingLayerName = "Popup";
  raisedCanvas.sortingOrder = 1;
  labelled(parent, 4).addComponent<Canvas>();
  labelled(camera, 1);
  EXPECT_EQ(fillOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Drawing, GroupsMultiplyAlphaAndPressedButtonsShrinkAndDarken) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& panel = box("panel", canvas, {0, 0, 400, 400});
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = box("inner", panel, {0, 0, 400, 400}, false);
  inner.addComponent<CanvasGroup>().alpha = 0.5f;
  Button& b = button("play", inner, {0, 0, 200, 100});
  box("label", b.gameObject(), {0, 0, 200, 100});

  down(1, {100, 50});
  frame();
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 3u);
  EXPECT_FLOAT_EQ(painter.calls[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(painter.calls[1].color.a, 0.25f * b.pressedColor.a);
  EXPECT_FLOAT_EQ(painter.calls[1].color.r, b.pressedColor.r);
  // 95% of 100x50 window pixels about the button's centre, whatever its pivot; the label shrinks
  // with it.
  EXPECT_TRUE(near(painter.calls[1].rect, {2.5f, 1.25f, 95, 47.5f}));
  EXPECT_TRUE(near(painter.calls[2].rect, {2.5f, 1.25f, 95, 47.5f}));
  EXPECT_FLOAT_EQ(painter.calls[2].color.r, 1);  // only the button's own graphic is tinted

  b.interactable = false;
  painter.calls.clear();
  ui.draw(painter);
  EXPECT_FLOAT_EQ(painter.calls[1].color.a, 0.25f * b.disabledColor.a);
  EXPECT_TRUE(near(painter.calls[1].rect, {0, 0, 100, 50}));
}

TEST_F(Drawing, TextScalesWithTheCanvasAndSitsByItsAlignment) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("title", canvas, {0, 0, 400, 200}, false);
  Text& text = o.addComponent<Text>();
  text.text = "Hello";
  text.fontSize = 40;
  text.alignment = TextAlign::Left;
  o.transform().setLocalScale({2, 2, 1});
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  const PaintCall& call = painter.calls[0];
  EXPECT_EQ(call.text, "Hello");
  EXPECT_FLOAT_EQ(call.pixelSize, 40);  // 40 reference pixels, doubled, on a half-size screen
  EXPECT_EQ(call.align, TextAlign::Left);
  // One 40-pixel line in a 200-pixel-high rect, middle aligned: a rect of the line's height 80
  // pixels down, so the painter (which centres in the rect it is given) puts it mid-height.
  EXPECT_TRUE(near(call.rect, {0, 80, 400, 40}));

  for (const auto& [align, y] : {std::pair{VerticalAlign::Top, 0.f}, {VerticalAlign::Bottom, 160.f}}) {
    text.verticalAlignment = align;
    painter.calls.clear();
    ui.draw(painter);
    EXPECT_TRUE(near(painter.calls[0].rect, {0, y, 400, 40})) << static_cast<int>(align);
  }
}

TEST_F(Drawing, AShadowedTextDrawsItsShadowFirstOffsetAndFadedWithItsGroup) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("hint", canvas, {0, 0, 400, 200}, false);
  o.addComponent<CanvasGroup>().alpha = 0.5f;
  Text& text = o.addComponent<Text>();
  text.text = "Hi";
  text.shadow = Color{0, 0, 0, 0.8f};
  text.shadowOffset = {4, 6};
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 2u);
  const PaintCall& shade = painter.calls[0];
  const PaintCall& words = painter.calls[1];
  EXPECT_EQ(shade.text, "Hi");
  EXPECT_FLOAT_EQ(shade.color.a, 0.4f);
  EXPECT_FLOAT_EQ(words.color.a, 0.5f);
  // Reference pixels on a half-size screen: 4 and 6 become 2 and 3 window pixels, right and down.
  EXPECT_TRUE(near(shade.rect, {words.rect.x + 2, words.rect.y + 3, words.rect.width, words.rect.height}));
}

TEST_F(Drawing, RotatedImagesTurnTheSameWayOnScreen) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("arrow", canvas, {0, 0, 200, 100});
  o.transform().setLocalRotation(30);
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, PaintCall::Sprite);  // the colour alone cannot turn
  EXPECT_NEAR(painter.calls[0].rotation, 30, 1e-3f);    // counter-clockwise, as the painter takes it
  EXPECT_NEAR(painter.calls[0].rect.width, 100, 1e-3f);
  EXPECT_NEAR(painter.calls[0].rect.height, 50, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
