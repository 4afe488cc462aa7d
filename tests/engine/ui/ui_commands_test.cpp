/*
 * Loads short text scripts into a runner that has the UI commands added and plays them frame by
 * frame against a small screen. Commands name an element or a point and work through pointers, so
 * buttons report the same events as for a finger. Bad numbers make the load fail; an element that
 * cannot be used fails the run when its line comes due. Scripts give reference pixels, while
 * messages give window pixels, half as large here.
 */
#include "engine/ui/ui_commands.h"
#include "engine/script/script.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class UiCommands : public UiTest {
 protected:
  UiCommands() {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& panel = box("Panel", canvas, {0, 0, 1080, 1920}, false);
    button("playBtn", panel, {340, 800, 400, 200});
    button("pourLeft", panel, {0, 1500, 500, 400});
    button("pourRight", panel, {580, 1500, 500, 400});
    // Has no image, so there is nothing to hit at its centre. The hidden box below has an image
    // and a button but is inactive.
    box("spacer", panel, {0, 0, 200, 200}, false);
    GameObject& hidden = box("hidden", panel, {0, 0, 100, 100});
    hidden.addComponent<Button>();
    hidden.setActive(false);
  }

  // Runs the script from the current time for that many frames, as a fresh run; the outcome's
  // message, empty when it did not fail.
  std::string run(const char* script, int frames) {
    ScriptRunner runner;
    addUiCommands(runner, engine, ui);
    std::string error;
    EXPECT_TRUE(runner.load(script, &error)) << error;
    // Script times count from here, so "at 0" is due at once even after earlier runs have moved
    // the clock on.
    const double start = engine.time().realtimeSinceStartup;
    for (int i = 0; i < frames && !runner.outcome().failed; ++i) {
      // Due commands go before the frame, which then handles the input they made.
      runner.runDue(engine.time().realtimeSinceStartup - start);
      frame();
    }
    return runner.outcome().message;
  }
};

TEST_F(UiCommands, TapByNameOrPathClicksLikeAFinger) {
  // Ten frames at 60 a second last about 0.17 s, enough for the tap at 0.1 s to go down and up.
  EXPECT_EQ(run("at 0 tap playBtn\nat 0.1 tap Canvas/Panel/playBtn\n", 10), "");
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"playBtn:press", "playBtn:release", "playBtn:click",
                                                    "playBtn:press", "playBtn:release", "playBtn:click"}));
}

TEST_F(UiCommands, PressAndReleaseHoldTwoControlsWithTwoFingers) {
  EXPECT_EQ(run("at 0 press pourLeft\nat 0 press pourRight\nat 0.1 release pourLeft\n", 8), "");
  // pourRight is never released by the script, so the run ends with it held and no event for it.
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"pourLeft:press", "pourRight:press", "pourLeft:release", "pourLeft:click"}));
  EXPECT_EQ(run("at 0 release pourLeft\n", 2), "script line 1 (release): \"pourLeft\" is not pressed; press it first");
}

TEST_F(UiCommands, TapAtUsesReferencePixelsFromTheTopLeft) {
  EXPECT_EQ(run("at 0 tap-at 540 900\n", 3), "");
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"playBtn:press", "playBtn:release", "playBtn:click"}));
  // A place no float can hold is a bad line, found when the script loads.
  ScriptRunner runner;
  addUiCommands(runner, engine, ui);
  std::string error;
  EXPECT_FALSE(runner.load("at 0 tap-at 1e300 1e300", &error));
  EXPECT_NE(error.find("tap-at \"1e300\" is not a number from -1e+06 to 1e+06"), std::string::npos) << error;
}

TEST_F(UiCommands, DragSwipesAPagedViewAndChecksItsNumbers) {
  // Three 1080-wide pages over the whole screen.
  GameObject& viewport = box("pages", *engine.find("Canvas"), {0, 0, 1080, 1920});
  // The viewport is a later sibling of "Panel", so it covers the buttons there and the drags start
  // on the pages.
  ScrollRect& scroll = viewport.addComponent<ScrollRect>();
  GameObject& content = box("content", viewport, {0, 0, 3240, 1920}, false);
  content.addComponent<HorizontalLayoutGroup>();
  scroll.content = content.getComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) box("page" + std::to_string(i), content, {0, 0, 1080, 1920});
  frame();
  // A third of the width in a fifth of a second is a flick; a slow drag pages by how far it went.
  EXPECT_EQ(run("at 0 drag 700 1000 340 1000 0.2", 30), "");
  // 360 of 1080 is less than half a page, so by distance alone the view would return to page 0;
  // the speed turns it.
  EXPECT_EQ(scroll.currentPage(), 1);
  EXPECT_EQ(run("at 0 drag 200 1000 900 1000 0", 30), "");
  // A drag of zero seconds is allowed. It goes 700 to the right, past the 540 of half a page.
  EXPECT_EQ(scroll.currentPage(), 0);
  // The drag takes about 120 of the 150 frames and moves 800, again more than half a page.
  EXPECT_EQ(run("at 0 drag 900 1000 100 1000 2", 150), "");
  EXPECT_EQ(scroll.currentPage(), 1);

  const std::vector<std::pair<const char*, const char*>> bad{
      {"at 0 drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 in reference pixels and a number of seconds"},
      {"at 0 drag 1 2 3 4 -1", "drag lasts from 0 to 600 seconds, not -1"},
      {"at 0 drag 1 2 3 1e9 1", "\"1e9\" is not a number from -1e+06 to 1e+06"},
  };
  for (const auto& [script, message] : bad) {
    ScriptRunner runner;
    addUiCommands(runner, engine, ui);
    std::string error;
    EXPECT_FALSE(runner.load(script, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST_F(UiCommands, ElementsAFingerCannotReachFailTheRun) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The spacer's centre is (100, 100) in reference pixels, reported as (50, 50) in the window. In
  // the last row the first press works and the second line fails.
  const std::vector<Case> cases{
      {"at 0 tap nowhere", "no active UI element \"nowhere\""},
      {"at 0 press hidden", "no active UI element \"hidden\""},
      {"at 0 tap spacer", "nothing at the centre of \"spacer\" (50, 50) takes hits"},
      {"at 0 press pourLeft\nat 0 press pourLeft", "\"pourLeft\" is already pressed"},
  };
  for (const Case& c : cases) {
    const std::string message = run(c.script, 2);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.script << ": " << message;
  }

  // Added after the loop because a dialog over the whole screen would cover the elements tried
  // there.
  GameObject& popup = makeCanvas("Popup", 0, "Popup");
  box("dialog", popup, {0, 0, 1080, 1920});
  const std::string message = run("at 0 tap playBtn", 2);
  // The centre is (340 + 200, 800 + 100) = (540, 900), halved for the window. The message names
  // what is in the way by its path.
  EXPECT_NE(message.find("\"playBtn\" is covered at its centre (270, 450) by \"Popup/dialog\""), std::string::npos)
      << message;
}

TEST_F(UiCommands, ExpectTextReadsALabelWordForWord) {
  GameObject& label = GameObject::create("statusTxt", engine.find("Canvas/Panel"));
  label.addComponent<RectTransform>();
  label.addComponent<Text>().text = "Claims: 1";
  // Everything after the element's name is the expected text, including the space inside it.
  EXPECT_EQ(run("at 0 expect text statusTxt Claims: 1\n", 2), "");
  EXPECT_EQ(run("at 0 expect text statusTxt Claims: 2\n", 2),
            "script line 1 (expect text): \"statusTxt\" reads \"Claims: 1\", expected \"Claims: 2\"");
  EXPECT_EQ(run("at 0 expect text playBtn Play\n", 2), "script line 1 (expect text): \"playBtn\" has no text");
}

}  // namespace
}  // namespace engine::testing
