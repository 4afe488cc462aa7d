// The ads manager over the local networks when they misbehave: no fill, late answers, answers
// twice, never or from a worker thread. The game never crashes, never stalls a button, and every
// close action runs exactly once.
#include "core/GameController.h"
#include "engine/scene/time.h"
#include "engine/tasks/main_thread.h"
#include "sdk/ads/ad_stage.h"
#include "sdk/ads/local_mediation_sdk.h"
#include "sdk/ads/local_mobile_ads_sdk.h"
#include "sdk/stand_in.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace {

struct LocalNetworks {
  LocalNetworks() {
    sdk::MediationSdk::install(&mediation);
    sdk::MobileAdsSdk::install(&mobile);
  }
  ~LocalNetworks() {
    sdk::MediationSdk::install(nullptr);
    sdk::MobileAdsSdk::install(nullptr);
  }
  sdk::LocalMediationSdk mediation;
  sdk::LocalMobileAdsSdk mobile;
};

// Steps frames until the mediation network has answered a load with an ad, for at most ten
// seconds of wall time.
void WaitForALoadedInterstitial(game_testing::GameEngine& game) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto loaded = [] {
    for (const auto& event : sdk::ServiceLog::events())
      if (event.kind == "callback" && event.operation == "interstitial.loaded") return true;
    return false;
  };
  while (!loaded() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    game.frames(1);
  }
}

TEST(AdNetworkFaults, EveryButtonStepRunsOnceWhateverTheNetworkDoes) {
  struct Case {
    const char* fault;
    const char* ads;  // the "ads" settings
    bool adShows;
  };
  const std::vector<Case> cases{
      {"healthy", R"({})", true},
      {"no fill", R"({"interstitial": {"fill": "never"}})", false},
      {"late", R"({"interstitial": {"delay": 20}})", false},
      {"twice", R"({"interstitial": {"delivery": "twice"}})", true},
      {"never", R"({"interstitial": {"delivery": "never"}, "initialise": {"delivery": "twice"}})", true},
      {"worker thread", R"({"interstitial": {"delivery": "worker"}, "initialise": {"delivery": "worker"}})", true},
      {"display fails", R"({"interstitial": {"display_fails": true}})", false},
  };
  for (const Case& c : cases) {
    sdk::ServiceSettings::loadText(std::string(R"({"ads": )") + c.ads + "}", "faults.json");
    engine::testing::TempFolder folder;
    LocalNetworks networks;
    AppOpenAdManager::ResetInstance();
    sdk::AdStage::setHeadless(true);
    {
      game_testing::GameEngine game(folder.path());
      game.engine.start("Loading");
      game.frames(120);  // consent, both SDKs ready, the first loads answered (or not)
      // On a worker the answers come in the pool's own time, which the headless frames outrun
      // when the machine is busy: let the first load land before the taps, as a player's would.
      if (c.fault == std::string_view("worker thread")) WaitForALoadedInterstitial(game);
      AdsController& ads = *GameController::Instance->adsController;
      int closes = 0;
      for (int tap = 0; tap < 3; ++tap) {
        ads.countdownAds = 100;
        ads.ShowInterstitial([&] { ++closes; }, nullptr, "select_cup");
        game.frames(6 * 60);  // long enough for a headless ad to close by itself
        EXPECT_EQ(closes, tap + 1) << c.fault << ", tap " << tap;
        EXPECT_EQ(engine::Time::timeScale(), 1) << c.fault;
      }
      bool shown = false;
      for (const auto& event : sdk::ServiceLog::events())
        shown |= event.kind == "callback" && event.operation == "interstitial.displayed";
      EXPECT_EQ(shown, c.adShows) << c.fault;
    }
    sdk::ServiceLog::clear();
    engine::MainThread::clear();
    AppOpenAdManager::ResetInstance();
    AdsController::isAdmobInitDone = false;
  }
  sdk::AdStage::setHeadless(false);
  sdk::ServiceSettings::reset();
}

}  // namespace
