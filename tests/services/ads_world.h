// A started game with hand-driven ad SDKs: the first scene's hub has run its consent answer and
// started the ads manager, and both SDKs have reported ready. Frames are 1/60 s.
#pragma once

#include "core/GameController.h"
#include "engine/tasks/main_thread.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "tests/core/test_engine.h"
#include "tests/services/ad_sdk_fakes.h"

#include <gtest/gtest.h>

namespace ads_testing {

// Public members: the tests' case tables drive the world through them.
class AdsWorld : public ::testing::Test {
 public:
  void SetUp() override {
    AdsController::isAdmobInitDone = false;
    AppOpenAdManager::ResetInstance();
    game.engine.start("Loading");
    // The consent answer (a fifth of a second by default) starts the ads.
    for (int frame = 0; frame < 120 && !fakes.mediation.initialised; ++frame) game.frames(1);
    ASSERT_TRUE(GameController::Instance && GameController::Instance->adsController);
    ads = GameController::Instance->adsController.get();
    ASSERT_TRUE(fakes.mediation.ready && fakes.mobile.ready) << "the ads manager did not start both SDKs";
    if (!sdksAnswerReady) return;
    fakes.mediation.ready();
    fakes.mobile.ready();
  }
  void TearDown() override {
    engine::MainThread::clear();
    AppOpenAdManager::ResetInstance();
    AdsController::isAdmobInitDone = false;
  }

  void frames(int count) { game.frames(count); }
  void seconds(float s) { game.frames(static_cast<int>(s * 60 + 0.5f)); }
  // Leaves "Loading", where no banner shows.
  void goHome() {
    game.engine.scenes().loadScene("Home");
    frames(2);
  }
  // The interstitial gate open, one interstitial loaded.
  void openGateWithInterstitial() {
    ads->countdownAds = 100;
    fakes.mediation.interstitialReady = true;
  }
  const std::string& unit() const { return unit_; }

  bool sdksAnswerReady = true;  // false: both SDKs are started but never say they are ready
  engine::testing::TempFolder folder;
  InstalledFakes fakes;
  game_testing::GameEngine game{folder.path()};
  AdsController* ads = nullptr;
  sdk::MediationSdk::AdEvents& interstitial = fakes.mediation.interstitial;
  sdk::MediationSdk::AdEvents& rewarded = fakes.mediation.rewarded;

  std::string unit_ = AdsController::InterstitialAdUnitId();
};

// Counts how often an action ran.
struct Counter {
  int runs = 0;
  std::function<void()> action() {
    return [this] { ++runs; };
  }
};

}  // namespace ads_testing
