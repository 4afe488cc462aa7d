/*
 * Lays out graphics and buttons in a 1080 by 1920 reference space, then asks which object a point
 * hits, or feeds in pointer input and compares the button events it causes. The topmost canvas
 * wins first; inside one canvas, later siblings lie over earlier ones. Pointer changes are acted
 * on when a frame runs, so the cases step frames between the stages of a gesture. takeEvents hands
 * over what happened since its last call, so a check covers just the steps before it.
 */
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class HitTest : public UiTest {};

struct CanvasSort {
  const char* layer;
  int order;
  RenderMode mode;
};
// Both boxes fill the screen, so the winner depends on the canvases' sorting alone.
struct SortCase {
  const char* name;
  CanvasSort first, second;  // "first" is earlier in the hierarchy
  const char* winner;
};

TEST_F(HitTest, TheTopmostCanvasTakesTheHit) {
  constexpr RenderMode overlay = RenderMode::ScreenSpaceOverlay, camera = RenderMode::ScreenSpaceCamera;
  // Each row sets a stronger rule against a weaker one: layer Popup with order 0 beats Default
  // with order 9, and an overlay on Default beats a camera canvas that has both the later layer
  // and the higher order.
  const std::vector<SortCase> cases{
      {"higher order", {"Default", 5, overlay}, {"Default", 0, overlay}, "first"},
      {"later layer beats order", {"Default", 9, overlay}, {"Popup", 0, overlay}, "second"},
      {"overlay beats camera", {"Popup", 9, camera}, {"Default", 0, overlay}, "second"},
      {"ties go to the later canvas", {"Default", 1, overlay}, {"Default", 1, overlay}, "second"},
  };
  for (const SortCase& c : cases) {
    GameObject& a = makeCanvas("A", c.first.order, c.first.layer);
    a.getComponent<Canvas>()->renderMode = c.first.mode;
    GameObject& b = makeCanvas("B", c.second.order, c.second.layer);
    b.getComponent<Canvas>()->renderMode = c.second.mode;
    box("first", a, {0, 0, 1080, 1920});
    box("second", b, {0, 0, 1080, 1920});
    EXPECT_EQ(hitAt({540, 960}), c.winner) << c.name;
    // The canvases outlive their row. Left active, the Popup overlay of the second row would take
    // the hits of the rows after it.
    a.setActive(false);
    b.setActive(false);
  }
}

// The near canvas is made first, so with equal layers and orders the tie rule would pick the far
// one. Plane distance, 5 against 50, has to be compared before hierarchy order.
TEST_F(HitTest, CloserCameraCanvasesAreOnTop) {
  GameObject& closer = makeCanvas("near");
  closer.getComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  closer.getComponent<Canvas>()->planeDistance = 5;
  GameObject& far = makeCanvas("far");
  far.getComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  far.getComponent<Canvas>()->planeDistance = 50;
  box("nearBox", closer, {0, 0, 1080, 1920});
  box("farBox", far, {0, 0, 1080, 1920});
  EXPECT_EQ(hitAt({540, 960}), "nearBox");
}

TEST_F(HitTest, APopupCanvasTakesTapsBeforeTheScreenBelow) {
  GameObject& screen = makeCanvas("Screen", 10);
  GameObject& popup = makeCanvas("Popup", 0, "Popup");
  button("play", screen, {0, 0, 1080, 1920});
  button("ok", popup, {340, 860, 400, 200});
  // The point is the centre of "ok", which spans x 340 to 740 and y 860 to 1060. The screen's
  // order of 10 does not lift it above the Popup layer.
  tap({540, 960});
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"ok:press", "ok:release", "ok:click"}));
  tap({100, 100});  // outside the popup's button, the screen's button is hit
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play:press", "play:release", "play:click"}));
}

TEST_F(HitTest, AGroupThatBlocksNothingLetsHitsThroughButANonInteractableOneStillBlocks) {
  GameObject& screen = makeCanvas("Screen");
  GameObject& popup = makeCanvas("Popup", 0, "Popup");
  button("play", screen, {0, 0, 1080, 1920});
  GameObject& backdrop = box("backdrop", popup, {0, 0, 1080, 1920});
  button("close", backdrop, {0, 0, 1080, 1920});
  CanvasGroup& group = backdrop.addComponent<CanvasGroup>();
  // The flag covers the whole subtree: "close" inside the backdrop is passed over too, and the tap
  // reaches a button on another canvas.
  group.blocksRaycasts = false;
  tap({540, 960});
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play:press", "play:release", "play:click"}));

  group.blocksRaycasts = true;
  group.interactable = false;
  tap({540, 960});
  EXPECT_EQ(hitAt({540, 960}), "close");
  EXPECT_TRUE(takeEvents().empty());  // hit, but its controls do not react
}

TEST_F(HitTest, InactiveDisabledAndNonTargetGraphicsDoNotBlock) {
  GameObject& canvas = makeCanvas("Canvas");
  box("below", canvas, {0, 0, 1080, 1920});
  GameObject& inactive = box("inactive", canvas, {0, 0, 1080, 1920});
  GameObject& disabled = box("disabled", canvas, {0, 0, 1080, 1920});
  GameObject& decoration = box("decoration", canvas, {0, 0, 1080, 1920});
  // Each of the three would cover "below", and each is taken out in its own way: the object, the
  // component, or just its role as a target.
  inactive.setActive(false);
  disabled.getComponent<Image>()->setEnabled(false);
  decoration.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(hitAt({540, 960}), "below");
  decoration.getComponent<Image>()->raycastTarget = true;
  EXPECT_EQ(hitAt({540, 960}), "decoration");  // later siblings are on top
}

TEST_F(HitTest, ALabelPassesItsHitToTheButtonAboveIt) {
  GameObject& canvas = makeCanvas("Canvas");
  Button& b = button("play", canvas, {100, 100, 400, 200});
  // The label covers the whole button and is a target itself, so the hit lands on it and the press
  // has to be passed up to the parent.
  box("label", b.gameObject(), {0, 0, 400, 200});
  tap({300, 200});
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play:press", "play:release", "play:click"}));
}

TEST_F(HitTest, RotationMovesTheHitArea) {
  GameObject& canvas = makeCanvas("Canvas");
  GameObject& bar = box("bar", canvas, {0, 0, 400, 100});
  bar.getComponent<RectTransform>()->setPivot({.5f, .5f});
  bar.getComponent<RectTransform>()->setAnchoredPosition({540, -960});  // centred on the screen
  // The bar spans x 340 to 740 and y 910 to 1010 here.
  EXPECT_EQ(hitAt({700, 960}), "bar");
  bar.transform().setLocalRotation(90);
  // A quarter turn about the centre swaps the extents to x 490 to 590 and y 760 to 1160, so (700,
  // 960) drops out and (540, 800) comes in.
  EXPECT_EQ(hitAt({700, 960}), "");
  EXPECT_EQ(hitAt({540, 800}), "bar");
  bar.transform().setLocalScale({0, 1, 1});
  // A zero scale leaves no area and a transform that cannot be inverted; even the centre must
  // miss.
  EXPECT_EQ(hitAt({540, 960}), "");
}

TEST_F(HitTest, TwoPointersHoldTwoButtonsAtOnce) {
  GameObject& canvas = makeCanvas("Canvas");
  Button& left = button("left", canvas, {0, 1500, 500, 400});
  Button& right = button("right", canvas, {580, 1500, 500, 400});
  down(1, {250, 1700});
  down(2, {830, 1700});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"left:press", "right:press"}));
  EXPECT_TRUE(left.isPressed());
  EXPECT_TRUE(right.isPressed());
  up(1, {250, 1700});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"left:release", "left:click"}));
  EXPECT_TRUE(right.isPressed());
  frame();
  up(2, {830, 1700});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"right:release", "right:click"}));
}

TEST_F(HitTest, TwoPointersOnOneButtonHoldItUntilTheLastGoesUp) {
  GameObject& canvas = makeCanvas("Canvas");
  button("pour", canvas, {0, 0, 1080, 1920});
  down(1, {100, 100});
  frame();
  down(2, {900, 900});
  frame();
  up(1, {100, 100});
  frame();
  up(2, {900, 900});
  frame();
  // The button reports one press for both fingers. The first lift clicks without a release, as
  // pointer 2 still holds it; the second brings the release and then its own click.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press", "pour:click", "pour:release", "pour:click"}));
}

TEST_F(HitTest, SlidingOffReleasesOnLiftAndClicksOnlyBackOver) {
  GameObject& canvas = makeCanvas("Canvas");
  button("pour", canvas, {100, 100, 400, 400});
  down(1, {300, 300});
  frame();
  moveTo(1, {900, 1500});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press"}));  // still held while off it
  up(1, {900, 1500});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:release"}));

  down(1, {300, 300});
  frame();
  moveTo(1, {900, 1500});
  frame();
  moveTo(1, {200, 200});
  // The move and the lift fall in the same frame. The lift point (200, 200) is inside the button
  // again, so it clicks despite the detour.
  up(1, {200, 200});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press", "pour:release", "pour:click"}));
}

TEST_F(HitTest, AHeldButtonThatGoesAwayReleasesWithoutAClick) {
  GameObject& canvas = makeCanvas("Canvas");
  Button& pour = button("pour", canvas, {100, 100, 400, 400});
  down(1, {300, 300});
  frame();
  pour.gameObject().setActive(false);
  frame();
  // The release comes from the frame that finds the button gone, not from the finger, which is
  // still down.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press", "pour:release"}));
  pour.gameObject().setActive(true);
  // Reactivating the button does not bring the hold back, so this lift has nothing to release or
  // click.
  up(1, {300, 300});
  frame();
  EXPECT_TRUE(takeEvents().empty());

  down(2, {300, 300});
  frame();
  pour.interactable = false;
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press", "pour:release"}));
  up(2, {300, 300});
  Input::reset();  // the pointer vanishes without going up: nothing more to release
  frame();
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(HitTest, APointerThatVanishesReleasesItsButton) {
  GameObject& canvas = makeCanvas("Canvas");
  button("pour", canvas, {100, 100, 400, 400});
  down(1, {300, 300});
  frame();
  Input::reset();
  frame();
  // Every press is balanced by a release even when no up arrives; without it the button would stay
  // held.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pour:press", "pour:release"}));
}

TEST_F(HitTest, TheGamesSortingLayerTableOrdersCanvases) {
  // The new layer goes below Default. Layers are compared before orders, so the backdrop's 99 does
  // not help it.
  SortingLayers::add("Test/Backdrop", "Default");
  GameObject& screen = makeCanvas("Screen");
  GameObject& backdrop = makeCanvas("Backdrop", 99, "Test/Backdrop");
  box("screen", screen, {0, 0, 1080, 1920});
  box("backdrop", backdrop, {0, 0, 1080, 1920});
  EXPECT_EQ(hitAt({540, 960}), "screen");
}

TEST_F(HitTest, UnknownSortingLayersSortFirstWithAWarning) {
  // Must exist before the layer name is looked up, or the warning would be missed.
  log::Capture capture;
  GameObject& odd = makeCanvas("Odd", 0, "Nowhere");
  // On the first layer, whatever other cases of this program added before it.
  GameObject& base = makeCanvas("Base", -5, SortingLayers::names().front());
  box("odd", odd, {0, 0, 1080, 1920});
  box("base", base, {0, 0, 1080, 1920});
  // The unknown name ranks level with the first layer, so the orders decide, 0 against -5. Were it
  // ranked below that layer, "base" would win.
  EXPECT_EQ(hitAt({540, 960}), "odd");
  EXPECT_TRUE(capture.contains("\"Nowhere\"", log::Level::Warning));
}

}  // namespace
}  // namespace engine::testing
