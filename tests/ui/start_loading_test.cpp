// The template's loading screen on "TemplateLoading": the bar full exactly when the load is ready,
// "GamePlay" let in once the timer passes 3 or right after the first app-open ad (one frame later
// under an ad on screen), and the text's cycle in game time.
#include "content/developer/template_game_scenes.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/AppOpenAdManager.h"
#include "tests/core/test_engine.h"
#include "ui/StartLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class TemplateLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    game.engine.start("Loading");
    game.frames(1);
    Enter();
  }
  void TearDown() override {
    AppOpenAdManager::IsShowFirstTime = false;
    AppOpenAdManager::ResetInstance();
    engine::Time::setTimeScale(1);
  }
  // The scene comes in and its loader starts; the frames counted in the tests follow this one.
  void Enter() {
    game.engine.scenes().loadScene(content::kTemplateLoadingScene);
    game.frames(1);
    loading = engine::findFirstObjectOfType<StartLoading>();
    ASSERT_NE(loading, nullptr);
  }

  bool inGamePlay() { return game.engine.scenes().activeSceneName() == "GamePlay"; }
  float fill() const { return loading->progressBar->fillAmount(); }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  StartLoading* loading = nullptr;
};

TEST_F(TemplateLoading, TheBarIsFullExactlyWhenTheLoadIsReady) {
  EXPECT_EQ(StartLoading::FillFor(0), 0.f);
  EXPECT_FLOAT_EQ(StartLoading::FillFor(0.45f), 0.5f);
  EXPECT_EQ(StartLoading::FillFor(StartLoading::kReadyProgress), 1.f);
  EXPECT_EQ(StartLoading::FillFor(1), 1.f);
  // The engine's background load reports 0.3 more a frame up to 0.9.
  std::vector<float> fills;
  for (int frame = 0; frame < 5; ++frame) {
    game.frames(1);
    fills.push_back(fill());
  }
  EXPECT_FLOAT_EQ(fills[0], 1.f / 3);
  EXPECT_FLOAT_EQ(fills[1], 2.f / 3);
  EXPECT_EQ(fills[2], 1.f);
  EXPECT_EQ(fills[4], 1.f);
}

TEST_F(TemplateLoading, GamePlayComesInAfterTheTimerOrRightAfterTheFirstAppOpenAd) {
  struct Case {
    const char* name;
    int dismissedAfter;  // frames after which the first app-open ad is dismissed; -1: never
    bool adOnScreen;
    int framesUntilGamePlay;
  };
  const Case cases[] = {
      // The load is ready at frame 3 and timePassed passes 3 at frame 150; the routine lets the scene
      // in then, and it comes in at the next frame.
      {"no ad: the timer", -1, false, 151},
      {"an ad dismissed before the load was ready", 0, false, 4},
      {"an ad dismissed while waiting", 10, false, 12},
      {"a second ad on screen when the first was dismissed", 0, true, 5},
      {"an ad on screen when the timer runs out", -1, true, 152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (inGamePlay()) Enter();
    AppOpenAdManager::Instance().isShowingAd = c.adOnScreen;
    int frames = 0;
    while (!inGamePlay() && frames < 400) {
      if (frames == c.dismissedAfter) AppOpenAdManager::IsShowFirstTime = true;
      game.frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilGamePlay);
    // An ad still on screen does not hold the scene back.
    EXPECT_EQ(AppOpenAdManager::Instance().isShowingAd, c.adOnScreen);
    AppOpenAdManager::IsShowFirstTime = false;
    AppOpenAdManager::ResetInstance();
  }
}

TEST_F(TemplateLoading, TheTextCyclesEveryGameSecondWhileTheTimerCountsFrames) {
  // Game time at twice the real pace: the text moves on every 30 frames, the timer not at all faster.
  engine::Time::setTimeScale(2);
  const engine::Text& text = *loading->txtLoading;
  EXPECT_EQ(text.text, "LOADING .");
  const char* expected[] = {"LOADING .", "LOADING ..", "LOADING ...", "LOADING .", "LOADING .."};
  for (int second = 0; second < 5; ++second) {
    game.frames(second == 0 ? 14 : 30);  // to the middle of each game second
    EXPECT_EQ(text.text, expected[second]) << second;
  }
  EXPECT_NEAR(loading->timePassed(), 135 * 0.02, 1e-6);
}

}  // namespace
