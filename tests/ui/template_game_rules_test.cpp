// The template game controller's rules: at which levels the rate prompt is due, under the remote
// settings and the player's answer, and the daily reset of the last-online date.
#include "core/FirebaseConfig.h"
#include "core/GameController.h"
#include "core/UseProfile.h"
#include "services/RemoteConfigController.h"
#include "tests/core/test_engine.h"
#include "tests/services/fake_remote_config.h"
#include "ui/GamePlayController.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using services_testing::FakeRemoteConfig;

class TemplateGameRules : public ::testing::Test {
 protected:
  TemplateGameRules() {
    // The hub only carries the profile; its start-up is not under test.
    GameController& hub = game.sleepingHub();
    hub.useProfile = &game.engine.createObject("UseProfile").addComponent<UseProfile>();
    profile = hub.useProfile.get();
    controller = &game.engine.createObject("GamePlayController").addComponent<GamePlayController>();
  }
  ~TemplateGameRules() override {
    GameController::Instance = nullptr;
    Activate({});
  }
  // The remote values the getters read from now on (none: every call site's default).
  void Activate(std::map<std::string, std::string, std::less<>> values) {
    remote.active = std::move(values);
    RemoteConfigController::ReloadFirebaseKeys();
  }
  // The levels 1 to 60 at which the prompt is due, as a = level - 1.
  std::vector<int> DueAt() {
    std::vector<int> due;
    for (int level = 1; level <= 60; ++level) {
      profile->SetCurrentLevelPlay(level);
      if (controller->IsShowRate()) due.push_back(level - 1);
    }
    return due;
  }

  FakeRemoteConfig remote;
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  UseProfile* profile = nullptr;
  GamePlayController* controller = nullptr;
};

TEST_F(TemplateGameRules, TheRatePromptIsDueAtTheStartLevelAndThenAtEveryLevelEndingInOne) {
  struct Case {
    const char* name;
    std::map<std::string, std::string, std::less<>> remote;
    bool canShowRate;
    std::vector<int> due;
  };
  const std::vector<Case> cases{
      {"defaults", {}, true, {5, 11, 21, 31}},
      {"answered already", {}, false, {}},
      // Never equal to a whole level, and 5 and 6 lie below it.
      {"a start of 5.5", {{FirebaseConfig::LEVEL_START_SHOW_RATE, "5.5"}}, true, {11, 21, 31}},
      {"a start of 12", {{FirebaseConfig::LEVEL_START_SHOW_RATE, "12"}}, true, {12, 21, 31}},
      {"a last level of 45", {{FirebaseConfig::MAX_LEVEL_SHOW_RATE, "45"}}, true, {5, 11, 21, 31, 41}},
  };
  for (const Case& c : cases) {
    Activate(c.remote);
    UseProfile::SetCanShowRate(c.canShowRate);
    EXPECT_EQ(DueAt(), c.due) << c.name;
  }
}

TEST_F(TemplateGameRules, TheRatePromptIsNotDueWithoutAHubProfile) {
  profile->SetCurrentLevelPlay(6);
  ASSERT_TRUE(controller->IsShowRate());
  GameController::Instance->useProfile = nullptr;
  EXPECT_FALSE(controller->IsShowRate());
}

TEST_F(TemplateGameRules, TheDayResetStoresNowOnceADayHasPassedEitherWay) {
  game_testing::ScopedZone zone("Asia/Bangkok");
  const DateTime morning(2025, 3, 10, 8, 0, 0, DateTimeKind::Local);
  struct Case {
    const char* name;
    std::optional<DateTime> stored;  // none: the first call ever
    DateTime now;
    bool storesNow;
  };
  const Case cases[] = {
      {"first call", std::nullopt, morning, true},
      {"again later the same day", morning, DateTime(2025, 3, 10, 23, 59, 0, DateTimeKind::Local), false},
      {"the next day", morning, DateTime(2025, 3, 11, 0, 1, 0, DateTimeKind::Local), true},
      {"clock set back a day", morning, DateTime(2025, 3, 9, 20, 0, 0, DateTimeKind::Local), true},
  };
  for (const Case& c : cases) {
    game_testing::PinnedClock clock(c.now);
    if (c.stored)
      UseProfile::SetLastTimeOnline(*c.stored);
    else
      game.engine.prefs().deleteKey("LAST_TIME_ONLINE");
    controller->Init();
    EXPECT_EQ(UseProfile::LastTimeOnline(), c.storesNow ? c.now : *c.stored) << c.name;
  }
}

}  // namespace
