/*
 * Checks how toggles, buttons, sliders and images respond to setters, pointer input and drawing.
 * The tests build elements with the fixture's helpers, act on them, then compare the recorded
 * events, the widget's state or the painter's calls with exact expectations. Pointers and element
 * rects are given in reference units, but the painter receives window pixels, so drawn sizes come
 * out halved. Pointer input takes effect only once a frame has run, which tap() does itself and
 * down() and moveTo() leave to the test.
 */
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Adds nothing to UiTest but a suite name; googletest builds a new fixture, and with it a new
// engine, for each test.
class Widgets : public UiTest {};

// A component a recipe wires a button to, to see which copy a click reaches.
class Counter : public Behaviour<Counter> {
 public:
  // Kept per component, so a click sent to the wrong copy leaves a 0 where a 1 is expected.
  int clicks = 0;
  void count() { ++clicks; }
};

TEST_F(Widgets, ToggleReportsOnlyRealChanges) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("sound", canvas, {0, 0, 200, 100});
  Toggle& toggle = o.addComponent<Toggle>();
  Image& check = *box("check", o, {0, 0, 50, 50}).getComponent<Image>();
  toggle.graphic = &check;
  std::vector<bool> seen;
  toggle.onValueChanged.addListener([&](bool on) { seen.push_back(on); });

  toggle.setIsOn(true);
  toggle.setIsOn(true);
  EXPECT_TRUE(check.enabled());
  // The silent setter must still switch the graphic, though it reports nothing.
  toggle.setIsOnWithoutNotify(false);
  EXPECT_FALSE(check.enabled());
  toggle.setIsOnWithoutNotify(false);
  // The toggle is already off from the silent call, so this is no change and the list keeps its
  // single true.
  toggle.setIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{true}));

  // The point is the toggle's centre and lies outside the 50x50 check image, so the toggle's own
  // image takes the hit.
  tap({100, 50});  // a click flips it
  tap({100, 50});
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(toggle.isOn());
}

// Persistent listeners, which a recipe adds, must survive removeAllListeners(), while those added
// with addListener() go.
TEST_F(Widgets, RemoveAllListenersKeepsTheRecipesListeners) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("play", canvas, {0, 0, 200, 100});
  Button& b = o.addComponent<Button>();
  Counter& counter = o.addComponent<Counter>();
  int free = 0, runtime = 0;
  b.onClick.addPersistentListener(counter, &Counter::count);
  b.onClick.addPersistentListener([&] { ++free; });
  const int id = b.onClick.addListener([&] { ++runtime; });
  // Adds 10 where the other listener adds 1, so the total shows which ones ran: 11 after both,
  // then 21 once only this one is left.
  b.onClick.addListener([&] { runtime += 10; });

  b.onClick.invoke();
  EXPECT_EQ((std::vector<int>{counter.clicks, free, runtime}), (std::vector<int>{1, 1, 11}));
  b.onClick.removeListener(id);
  b.onClick.invoke();
  EXPECT_EQ(runtime, 21);
  b.onClick.removeAllListeners();
  b.onClick.invoke();
  // Three invokes reached the persistent listeners; the last one left the runtime total at 21.
  EXPECT_EQ((std::vector<int>{counter.clicks, free, runtime}), (std::vector<int>{3, 3, 21}));
  EXPECT_EQ(b.onClick.persistentListenerCount(), 2u);
  EXPECT_EQ(b.onClick.listenerCount(), 0u);
}

// A persistent listener bound to a component inside the template must point at the matching
// component in each copy, or the clicks would all land on the template's badge.
TEST_F(Widgets, ACopiedTemplatesButtonCallsTheCopysComponent) {
  Resources::registerTemplate("Test/UI/Card", [](GameObject& root) {
    root.addComponent<RectTransform>().stretchToParent();
    root.addComponent<Image>();
    Button& b = root.addComponent<Button>();
    GameObject& badge = GameObject::create("badge", &root);
    b.onClick.addPersistentListener(badge.addComponent<Counter>(), &Counter::count);
  });
  GameObject* card = engine.resources().loadTemplate("Test/UI/Card");
  // Ends the test on null, as the next line dereferences the card.
  ASSERT_NE(card, nullptr);
  card->getComponent<Button>()->onClick.addListener([] { ADD_FAILURE() << "runtime listeners are not copied"; });

  GameObject& canvas = makeCanvas("Canvas");
  GameObject& first = engine.instantiate(*card, &canvas);
  // The root stretches over the 1080x1920 canvas, so its centre hits whichever card is on top;
  // here there is only the first.
  tap({540, 960});
  GameObject& second = engine.instantiate(*card, &canvas);
  tap({540, 960});  // the later copy is on top
  EXPECT_EQ(first.transform().find("badge")->getComponent<Counter>()->clicks, 1);
  EXPECT_EQ(second.transform().find("badge")->getComponent<Counter>()->clicks, 1);
  EXPECT_EQ(card->transform().find("badge")->getComponent<Counter>()->clicks, 0);
}

TEST_F(Widgets, ADestroyedListenerTargetIsSkippedWithAWarning) {
  GameObject& canvas = makeCanvas("Canvas");
  Button& b = box("play", canvas, {0, 0, 200, 100}).addComponent<Button>();
  GameObject& other = engine.createObject("other");
  b.onClick.addPersistentListener(other.addComponent<Counter>(), &Counter::count);
  engine.destroy(other);
  frame();
  // Starts capturing only now, so the warning has to come from the invoke and not from the destroy
  // or the frame before it.
  log::Capture capture;
  b.onClick.invoke();
  EXPECT_TRUE(capture.contains("target component was destroyed", log::Level::Warning));
}

TEST_F(Widgets, SliderFollowsThePointerWithinItsRange) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& o = box("volume", canvas, {100, 100, 800, 100});
  Slider& slider = o.addComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  GameObject& fill = engine.createObject("fill", &o);
  slider.fillRect = &fill.addComponent<RectTransform>();
  // With the fill stretched over the slider, its right anchor alone shows the value as a fraction
  // of the width.
  fill.getComponent<RectTransform>()->stretchToParent();
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

  // The slider spans x 100 to 900, so 700 gives (700 - 100) / 800 = 0.75, or 7.5 in the range 0 to
  // 10.
  down(1, {700, 150});  // three quarters along
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax().x, 0.75f);
  moveTo(1, {0, 900});  // dragged past the left end, off the slider
  frame();
  EXPECT_EQ(slider.value(), 0);
  up(1, {0, 900});
  frame();
  // canvasRect() measures y from the bottom: 1920 - 100 - 100 = 1720. The width is 0 because the
  // value is at its minimum.
  EXPECT_TRUE(near(fill.getComponent<RectTransform>()->canvasRect(), {100, 1720, 0, 100}));

  slider.wholeNumbers = true;
  slider.setValue(3.4f);
  slider.setValue(3.2f);  // rounds to the same 3: no event
  // Clamped to the maximum of 10 and, being silent, absent from the list of seen values.
  slider.setValueWithoutNotify(20);
  EXPECT_EQ(slider.value(), 10);
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 0, 3}));
}

TEST_F(Widgets, ImageFillAmountStaysWithinZeroAndOne) {
  GameObject& canvas = makeCanvas("Canvas");
  Image& image = *box("timer", canvas, {0, 0, 200, 200}).getComponent<Image>();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;
  image.setFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1);
  image.setFillAmount(-0.5f);
  EXPECT_EQ(image.fillAmount(), 0);
  // A quarter is exact in a float, so the painted amount can be compared with plain equality.
  image.setFillAmount(0.25f);
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, PaintCall::Filled);
  EXPECT_EQ(painter.calls[0].fill.method, FillMethod::Radial360);
  EXPECT_EQ(painter.calls[0].fill.amount, 0.25f);
  EXPECT_EQ(painter.calls[0].fill.origin, 2);
  EXPECT_TRUE(near(painter.calls[0].rect, {0, 0, 100, 100}));
}

TEST_F(Widgets, PreserveAspectCentresTheSpriteInItsRect) {
  GameObject& canvas = makeCanvas("Canvas");
  Image& image = *box("icon", canvas, {0, 0, 400, 200}).getComponent<Image>();
  image.sprite = std::make_shared<Sprite>(Sprite{.name = "cup", .width = 10, .height = 20});
  image.preserveAspect = true;
  RecordingPainter painter;
  ui.draw(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, PaintCall::Sprite);
  // The 10x20 sprite scales by 5 to fill the height of 100, and centring leaves (200 - 50) / 2 =
  // 75 on the left.
  EXPECT_TRUE(near(painter.calls[0].rect, {75, 0, 50, 100}));  // window pixels: 200x100 holds 50x100
}

}  // namespace
}  // namespace engine::testing
