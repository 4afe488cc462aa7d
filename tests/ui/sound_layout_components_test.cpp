// The template's sound and layout components: what each plays through the hub's sound manager and
// when, a panel pushed below the unsafe top strip, and objects that switch themselves off or go
// back to the pool after their delay.
#include "core/GameController.h"
#include "core/SimplePool.h"
#include "core/UseProfile.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/MusicManager.h"
#include "tests/core/test_engine.h"
#include "ui/DisableMe.h"
#include "ui/PlayMusic.h"
#include "ui/PlayOnAwake.h"
#include "ui/PlaySoundOnClick.h"
#include "ui/SafeAreaTop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using engine::GameObject;

// The members are built in declaration order before the constructor body runs: the engine needs
// the folder's path, the audio system needs the engine, and the clip comes from the audio system.
// Reordering them would use one before it exists.
class TemplateComponents : public ::testing::Test {
 protected:
  TemplateComponents() {
    // The hub only carries the profile and the sound manager; its start-up is not under test.
    GameController& hub = game.sleepingHub();
    hub.useProfile = &game.engine.createObject("UseProfile").addComponent<UseProfile>();
    hub.musicManager = &MusicManager::CreateIn(game.engine.createObject("GameManager"));
    music = hub.musicManager.get();
  }
  // The hub instance and the pools are static and outlive the fixture. This body runs before the
  // members are destroyed, so both are cleared while the engine still exists and the next test
  // starts without pointers into this one.
  ~TemplateComponents() override {
    GameController::Instance = nullptr;
    SimplePool::ClearPool();
  }

  // An inactive object, to be given its components and fields before it wakes, as a scene does.
  GameObject& object(const std::string& name) {
    GameObject& o = game.engine.createObject(name);
    o.setActive(false);
    return o;
  }
  // Counts the sounds still active on the effect source, so sounds started without a stop or
  // enough frames between them add up.
  int effectsPlaying() const { return music->effectSource->activeOneShots(); }
  // Turns seconds into frames at 60 a second, rounded because a float product just under a whole
  // number would lose a frame if cut: 0.45 gives 27 frames.
  void seconds(float s) { game.frames(static_cast<int>(std::lround(s * 60))); }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  engine::AudioSystem audio{game.engine, false};
  MusicManager* music = nullptr;
  std::shared_ptr<const engine::AudioClip> plop = audio.clip("toppingdrop");
};

TEST_F(TemplateComponents, PlaySoundOnClickPlaysForEveryClickAndEveryToggleChange) {
  struct Case {
    const char* name;
    bool button;
    bool enableToggle;
    int afterClick;  // one-shots on the effect source
    int afterOn;
    int afterOff;
  };
  // The three counts are running totals within a row. With button and toggle the click makes 1,
  // switching on 2 and switching off 3; with the switch off only the click counts, so the total
  // stays at 1.
  const Case cases[] = {
      {"toggle", false, true, 0, 1, 2},
      {"toggle with the switch off", false, false, 0, 0, 0},
      {"button and toggle", true, true, 1, 2, 3},
      {"button and toggle with the switch off", true, false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // All rows share one effect source. Without this stop the second row would begin with the 2
    // sounds left by the first.
    music->effectSource->stop();
    GameObject& control = object(c.name);
    engine::Button* button = c.button ? &control.addComponent<engine::Button>() : nullptr;
    auto& toggle = control.addComponent<engine::Toggle>();
    auto& sound = control.addComponent<PlaySoundOnClick>();
    sound.sound = plop;
    sound.isEnableSoundToggle = c.enableToggle;
    control.setActive(true);

    if (button) button->onClick.invoke();
    EXPECT_EQ(effectsPlaying(), c.afterClick) << c.name;
    toggle.setIsOn(true);
    EXPECT_EQ(effectsPlaying(), c.afterOn) << c.name;
    toggle.setIsOn(false);
    EXPECT_EQ(effectsPlaying(), c.afterOff) << c.name;
  }
}

TEST_F(TemplateComponents, PlayOnAwakePlaysOnEveryEnablingAndPlayMusicAtTheFirstFrame) {
  GameObject& shown = object("PlayOnAwake");
  shown.addComponent<PlayOnAwake>().audioClip = plop;
  // The count equals the number of showings because switching the object off does not end its
  // sound: the sound plays on the manager's source, not on the object.
  for (int showing = 1; showing <= 3; ++showing) {
    shown.setActive(true);
    EXPECT_EQ(effectsPlaying(), showing);
    shown.setActive(false);
  }

  const auto bed = audio.clip("music");
  GameObject& player = object("PlayMusic");
  player.addComponent<PlayMusic>().musicClip = bed;
  player.setActive(true);
  EXPECT_EQ(music->CurrentMusic(), nullptr) << "plays before its first frame, not when it wakes";
  game.frames(1);
  EXPECT_EQ(music->CurrentMusic(), bed);
}

TEST_F(TemplateComponents, SafeAreaTopMovesThePanelsTopByTheUnsafeShareOfItsHeight) {
  struct Case {
    const char* name;
    int screenHeight;
    std::optional<engine::Rect> safeArea;
    float topOffset;  // the panel's offsetMax.y afterwards; it starts at -10
  };
  // The strip is the screen height less the safe area's top edge, y + height. In the first row
  // 2400 - 2320 = 80 pixels, and 80 / 2400 of the 1920-unit panel is 64. The third row's top edge
  // is 120 + 2200 = 2320, so the 120 pixels lost at the bottom change nothing. The result replaces
  // the starting -10 instead of adding to it, hence -64 and 0, not -74 and -10.
  const Case cases[] = {
      {"a strip of 80 of 2400 pixels", 2400, engine::Rect{0, 0, 1080, 2320}, -64},
      {"no unsafe strip", 2400, std::nullopt, 0},
      {"a strip that also leaves the bottom", 2400, engine::Rect{0, 120, 1080, 2200}, -64},
      {"no screen height: unchanged, not NaN", 0, std::nullopt, -10},
  };
  for (const Case& c : cases) {
    engine::Screen::setSize(1080, c.screenHeight);
    engine::Screen::setSafeArea(c.safeArea);
    GameObject& canvas = game.engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    // The panel fills a 1920-unit-high frame, its top 10 units below the frame's.
    GameObject& frame = game.engine.createObject("Frame", &canvas);
    // 1930 less the 10 units the panel's top is held down leaves a panel height of 1920, which the
    // expected offsets are worked out from.
    frame.addComponent<engine::RectTransform>().setSizeDelta({1080, 1930});
    GameObject& panel = game.engine.createObject("Panel", &frame);
    panel.setActive(false);
    auto& rect = panel.addComponent<engine::RectTransform>();
    rect.stretchToParent();
    rect.setOffsetMax({0, -10});
    ASSERT_FLOAT_EQ(rect.rect().height, 1920) << c.name;
    panel.addComponent<SafeAreaTop>();
    panel.setActive(true);
    EXPECT_FLOAT_EQ(rect.offsetMax().y, c.topOffset) << c.name;
    EXPECT_FLOAT_EQ(rect.offsetMax().x, 0) << c.name;
    engine::destroy(canvas);
    game.frames(1);
  }
  // The screen's size and safe area are static, so the last row's zero height would otherwise
  // carry over into later tests.
  engine::Screen::setSafeArea(std::nullopt);
  engine::Screen::setSize(540, 960);
}

TEST_F(TemplateComponents, DisableMeSwitchesOffAfterItsTimeFromEachEnabling) {
  GameObject& now = object("Now");
  now.addComponent<DisableMe>();  // time 0
  now.setActive(true);
  EXPECT_TRUE(now.activeSelf()) << "waits for the next frame";
  game.frames(1);
  EXPECT_FALSE(now.activeSelf());

  GameObject& later = object("Later");
  later.addComponent<DisableMe>().time = 0.5f;
  later.setActive(true);
  seconds(0.3f);
  // Off early: the pending step is dropped, and the next enabling waits the full time again.
  later.setActive(false);
  later.setActive(true);
  // By now 0.75 s have passed since the first enabling but only 0.45 s since the second. A step
  // left over from the first would already have fired at 0.5 s; the further 0.1 s below brings the
  // second to 0.55 s.
  seconds(0.45f);
  EXPECT_TRUE(later.activeSelf());
  seconds(0.1f);
  EXPECT_FALSE(later.activeSelf());
}

TEST_F(TemplateComponents, PooledDisableMeGoesBackToItsPoolAndAForeignOneIsDestroyed) {
  // Stays inactive throughout: it is the template the pool is keyed by, and the objects checked
  // below are what Spawn returns.
  GameObject& badge = object("Badge");
  auto& disable = badge.addComponent<DisableMe>();
  disable.isPool = true;
  disable.time = 0.5f;
  GameObject* first = SimplePool::Spawn(badge);
  ASSERT_NE(first, nullptr);
  seconds(0.45f);
  EXPECT_TRUE(first->activeSelf());
  seconds(0.1f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(SimplePool::GetStackCount(&badge), 1);
  // Reused, and on its way back again after a full delay.
  EXPECT_EQ(SimplePool::Spawn(badge), first);
  // Spawning took the one waiting object off the stack. The count returns to 1 only if the delay
  // starts afresh on reuse.
  EXPECT_EQ(SimplePool::GetStackCount(&badge), 0);
  seconds(0.55f);
  EXPECT_EQ(SimplePool::GetStackCount(&badge), 1);

  // Opened before the stray object wakes, so that the message logged during its frames is caught.
  engine::log::Capture log;
  GameObject& stray = object("Stray");
  auto& strayDisable = stray.addComponent<DisableMe>();
  strayDisable.isPool = true;
  // Turns false once the object is destroyed, where the plain reference would dangle and could not
  // be asked.
  const engine::Ref<GameObject> strayRef(&stray);
  stray.setActive(true);
  game.frames(2);
  EXPECT_FALSE(strayRef) << "no pool made it";
  EXPECT_TRUE(log.contains("wasn't spawned from a pool"));
}

}  // namespace
