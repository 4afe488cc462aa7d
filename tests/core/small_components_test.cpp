// The template's small scene components: the camera fitted to a design width, and the markers
// that follow a control's selection.
#include "core/ButtonToolEventSelect.h"
#include "core/MatchWidth.h"
#include "core/ToggleEventSelect.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/toggle.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Puts each component on objects of a fresh engine, drives it by hand and checks what it changed.
// The camera test sets a screen size, calls the fit directly and reads back the camera and the
// log. The marker test builds both controls under an inactive holder, wakes them together, then
// changes the selection and reads whether each marker is active.
class SmallComponents : public ::testing::Test {
 protected:
  // The screen size is shared by the whole process, so it is set back for the tests that follow.
  void TearDown() override { engine::Screen::setSize(540, 960); }
  // Declared before the engine, so the folder exists first and is destroyed after it.
  engine::testing::TempFolder folder_;
  game_testing::GameEngine game_{folder_.path()};
};

TEST_F(SmallComponents, MatchWidthFitsTheDesignWidthToTheScreen) {
  struct Case {
    int width, height;
    float halfHeight;
    const char* logged;
  };
  // Half height is sceneWidth * height / width / 2: with a design width of 10, 10 * 2560 / 1440 /
  // 2 = 8.888889.
  const Case cases[] = {
      {1440, 2560, 8.888889f, "desiredHalfHeight 8.888889"},
      {1080, 2340, 10.833333f, "desiredHalfHeight 10.833333"},
  };
  for (const Case& c : cases) {
    engine::Screen::setSize(c.width, c.height);
    engine::GameObject& view = game_.engine.createObject("Camera");
    auto& camera = view.addComponent<engine::Camera>();
    auto& fit = view.addComponent<MatchWidth>();
    engine::log::Capture log;
    fit.Init();
    EXPECT_FLOAT_EQ(camera.orthographicSize(), c.halfHeight) << c.width << "x" << c.height;
    EXPECT_TRUE(log.contains(c.logged, engine::log::Level::Info)) << log.text();
    // Exactly sceneWidth world units across the screen.
    EXPECT_NEAR(camera.viewRect().width, fit.sceneWidth, 1e-4f) << c.width << "x" << c.height;
  }
  engine::log::Capture log;
  game_.engine.createObject("NoCamera").addComponent<MatchWidth>().Init();
  EXPECT_TRUE(log.contains("no camera", engine::log::Level::Error));
}

TEST_F(SmallComponents, MarkersHideWhenMadeAndFollowTheirControl) {
  engine::GameObject& holder = game_.engine.createObject("Holder");
  holder.setActive(false);  // as in a scene: the fields are set before the components wake
  engine::GameObject& button = game_.engine.createObject("Button", &holder);
  engine::GameObject& buttonMarker = game_.engine.createObject("Marker", &button);
  auto& held = button.addComponent<ButtonToolEventSelect>();
  held.SetObjShow(&buttonMarker);
  engine::GameObject& toggleObject = game_.engine.createObject("Toggle", &holder);
  engine::GameObject& toggleMarker = game_.engine.createObject("Marker", &toggleObject);
  auto& toggle = toggleObject.addComponent<engine::Toggle>();
  // Turned on without an event, so only waking decides the marker's state in the first checks.
  toggle.setIsOnWithoutNotify(true);
  auto& selected = toggleObject.addComponent<ToggleEventSelect>();
  selected.SetObjSelect(&toggleMarker);
  toggle.onValueChanged.addPersistentListener(selected, &ToggleEventSelect::OnChangeValue);
  holder.setActive(true);

  EXPECT_FALSE(buttonMarker.activeSelf());
  EXPECT_FALSE(toggleMarker.activeSelf()) << "a toggle that starts on still hides its marker until it changes";
  game_.frames(1);
  EXPECT_FALSE(toggleMarker.activeSelf());

  held.OnSelected(true);
  EXPECT_TRUE(buttonMarker.activeSelf());
  held.OnSelected(false);
  EXPECT_FALSE(buttonMarker.activeSelf());
  // The toggle is already on, so it goes off first; turning it on is then a real change that
  // reaches the listener.
  toggle.setIsOn(false);
  EXPECT_FALSE(toggleMarker.activeSelf());
  toggle.setIsOn(true);
  EXPECT_TRUE(toggleMarker.activeSelf());
}

}  // namespace
