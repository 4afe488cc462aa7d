// The interstitial path: the strict play-time gate counted in scaled time, the close action exactly
// once on every path, game time held still while the ad is up, the retries by name, and SDK
// events that come twice, never or from another thread.
#include "core/UseProfile.h"
#include "engine/scene/time.h"
#include "services/AdBreak.h"
#include "tests/services/ads_world.h"

#include <thread>

namespace {

using ads_testing::AdsWorld;
using ads_testing::Counter;

using Interstitials = AdsWorld;

struct SdkNeverReady : AdsWorld {
  SdkNeverReady() { sdksAnswerReady = false; }
};

// Until the mediation SDK answers ready no handler is registered, so nothing may load or show: a
// request is "nothing loaded", its close action runs at once, and the next one is not held up.
TEST_F(SdkNeverReady, NothingLoadsAndEveryRequestRunsItsCloseAction) {
  fakes.mediation.interstitialReady = fakes.mediation.rewardedReady = true;  // whatever the SDK says
  ads->countdownAds = 100;
  for (int request = 0; request < 2; ++request) {
    Counter close;
    ads->ShowInterstitial(close.action(), nullptr, "select_cup");
    EXPECT_EQ(close.runs, 1) << request;
  }
  Counter reward, notLoaded;
  EXPECT_FALSE(ads->ShowVideoReward(reward.action(), notLoaded.action(), nullptr, "select_cup", ""));
  EXPECT_EQ(notLoaded.runs, 1);
  EXPECT_TRUE(fakes.mediation.shownInterstitials.empty());
  EXPECT_TRUE(fakes.mediation.shownRewarded.empty());
  EXPECT_EQ(fakes.mediation.interstitialLoads + fakes.mediation.rewardedLoads, 0);

  fakes.mediation.ready();  // late: the loads start, and the next request shows
  EXPECT_EQ(fakes.mediation.interstitialLoads, 1);
  EXPECT_EQ(fakes.mediation.rewardedLoads, 1);
  Counter close;
  ads->ShowInterstitial(close.action(), nullptr, "select_cup");
  EXPECT_EQ(fakes.mediation.shownInterstitials, std::vector<std::string>{"select_cup"});
  interstitial.hidden.fire(unit());
  EXPECT_EQ(close.runs, 1);
}

// A request goes to the fake mediation, which notes each ad shown, and the test then plays the SDK
// by firing `displayed`, `hidden` or a failure itself. `countdownAds` holds the seconds of play
// that open the gate, so a test either sets it directly or lets frames build it up. The close
// action runs at once when no ad is shown, and otherwise waits for the event that ends the ad.
TEST_F(Interstitials, TheGateIsStrictAndCountsOnlyScaledPlayTime) {
  struct Case {
    float countdown;
    bool shows;
  };
  // Exactly 75 s keeps the gate shut; the count has to be greater.
  for (const Case c : {Case{74.9f, false}, Case{75.f, false}, Case{75.1f, true}}) {
    fakes.mediation.interstitialReady = true;
    fakes.mediation.shownInterstitials.clear();
    ads->countdownAds = c.countdown;
    Counter close;
    // The result is true even when the gate is closed, so it does not tell whether an ad came up.
    EXPECT_TRUE(ads->ShowInterstitial(close.action(), nullptr, "select_cup"));
    EXPECT_EQ(fakes.mediation.shownInterstitials.size(), c.shows ? 1u : 0u) << c.countdown;
    EXPECT_EQ(close.runs, c.shows ? 0 : 1) << c.countdown;
    // Ends the ad, because a request made while one is still up is turned away.
    if (c.shows) interstitial.hidden.fire(unit());
  }
  // From a fresh start the gate needs 75 s of play; seconds under time scale 0 do not count.
  ads->countdownAds = 0;
  seconds(60);
  engine::Time::setTimeScale(0);
  // Of these 90 s only the first 60 count.
  seconds(30);
  engine::Time::setTimeScale(1);
  EXPECT_NEAR(ads->countdownAds, 60, 0.05);
  fakes.mediation.interstitialReady = true;
  fakes.mediation.shownInterstitials.clear();
  ads->ShowInterstitial([] {}, nullptr, "select_cup");
  EXPECT_TRUE(fakes.mediation.shownInterstitials.empty());
  // Brings the count to 75.2 s, just past the gate. This also shows that the refused request
  // before it did not set the count back.
  seconds(15.2f);
  ads->ShowInterstitial([] {}, nullptr, "select_cup");
  EXPECT_EQ(fakes.mediation.shownInterstitials, std::vector<std::string>{"select_cup"});
}

TEST_F(Interstitials, TheCloseActionRunsExactlyOnceOnEveryPath) {
  struct Case {
    const char* path;
    std::function<void(AdsWorld&)> before;  // set up, before the request
    std::function<void(AdsWorld&)> after;   // the SDK's answers
    // Only a player with ads removed gets false; a closed gate or a missing ad still returns true.
    bool returns = true;
    bool shown = false;
  };
  const std::vector<Case> cases{
      {"remove-ads", [](AdsWorld& w) { w.openGateWithInterstitial(), UseProfile::SetIsRemoveAds(true); }, nullptr,
       false},
      {"gate closed", [](AdsWorld& w) { w.fakes.mediation.interstitialReady = true; }, nullptr},
      {"nothing loaded", [](AdsWorld& w) { w.ads->countdownAds = 100; }, nullptr},
      {"shown and hidden", [](AdsWorld& w) { w.openGateWithInterstitial(); },
       [](AdsWorld& w) {
         w.interstitial.displayed.fire(w.unit());
         w.interstitial.hidden.fire(w.unit());
       },
       true, true},
      {"hidden twice", [](AdsWorld& w) { w.openGateWithInterstitial(); },
       [](AdsWorld& w) {
         w.interstitial.hidden.fire(w.unit());
         w.interstitial.hidden.fire(w.unit());
       },
       true, true},
      {"failed to display", [](AdsWorld& w) { w.openGateWithInterstitial(); },
       [](AdsWorld& w) { w.interstitial.displayFailed.fire(w.unit(), -23); }, true, true},
      {"load failed while up", [](AdsWorld& w) { w.openGateWithInterstitial(); },
       [](AdsWorld& w) { w.interstitial.loadFailed.fire(w.unit(), 204); }, true, true},
  };
  for (const Case& c : cases) {
    // The rows share one world and one stored profile, so everything a row may have changed is put
    // back first, above all the remove-ads flag of the first row.
    UseProfile::SetIsRemoveAds(false);
    ads->countdownAds = 0;
    fakes.mediation.interstitialReady = false;
    fakes.mediation.shownInterstitials.clear();
    c.before(*this);
    Counter close;
    EXPECT_EQ(ads->ShowInterstitial(close.action(), nullptr, "reset_button"), c.returns) << c.path;
    EXPECT_EQ(fakes.mediation.shownInterstitials.size(), c.shown ? 1u : 0u) << c.path;
    // When no ad came up, the close action must have run inside the request; otherwise it must not
    // have run yet.
    EXPECT_EQ(close.runs, c.shown ? 0 : 1) << c.path;
    if (c.after) c.after(*this);
    // Gives a duplicate or queued event the chance to run the action a second time before the
    // final count.
    frames(2);
    EXPECT_EQ(close.runs, 1) << c.path;
  }
}

TEST_F(Interstitials, ASecondRequestWhileOneIsUpLosesNeitherCloseAction) {
  openGateWithInterstitial();
  Counter first, second;
  ads->ShowInterstitial(first.action(), nullptr, "select_cup");
  // With an ad ready again, the second request can only be refused because the first ad is still
  // up.
  fakes.mediation.interstitialReady = true;  // the next one has loaded meanwhile
  ads->ShowInterstitial(second.action(), nullptr, "select_straw");
  EXPECT_EQ(fakes.mediation.shownInterstitials.size(), 1u);
  EXPECT_EQ(second.runs, 1);
  interstitial.hidden.fire(unit());
  EXPECT_EQ(first.runs, 1);
  // The second action ran at its refusal, and hiding the first ad must not run it again.
  EXPECT_EQ(second.runs, 1);
}

TEST_F(Interstitials, GameTimeStandsStillWhileTheAdIsUp) {
  openGateWithInterstitial();
  const int adsInDay = UseProfile::NumberOfAdsInDay();
  ads->ShowInterstitial([] {}, nullptr, "select_cup");
  // Both counts rise with the request, before the SDK reports the ad as displayed. The day's count
  // may hold earlier ads, so it is compared with its old value.
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), adsInDay + 1);
  EXPECT_EQ(UseProfile::NumberOfAdsInPlay, 1);
  EXPECT_TRUE(ads->isShowingAds);
  interstitial.displayed.fire(unit());
  // It is the displayed event that stops game time, so the exact comparison below holds however
  // many frames run.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const double before = engine::Time::time();
  seconds(5);
  EXPECT_EQ(engine::Time::time(), before);
  interstitial.hidden.fire(unit());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Closing the ad starts the count for the next one from zero.
  EXPECT_EQ(ads->countdownAds, 0);
  // The foreground ad waits one second of game time after the close.
  seconds(0.9f);
  EXPECT_TRUE(ads->isShowingAds);
  seconds(0.2f);
  EXPECT_FALSE(ads->isShowingAds);
}

TEST_F(Interstitials, FailedLoadsRetryByNameAfterTheirDelays) {
  struct Case {
    const char* what;
    std::function<void(AdsWorld&)> fail;
    // Seconds of game time before the new load; 0 means that it is asked for in the same call.
    float delay;
    bool rewardedLoad;
  };
  const std::vector<Case> cases{
      {"interstitial load failed", [](AdsWorld& w) { w.interstitial.loadFailed.fire(w.unit(), 204); }, 3, false},
      {"interstitial failed to display",
       [](AdsWorld& w) {
         w.openGateWithInterstitial();
         w.ads->ShowInterstitial([] {}, nullptr, "select_cup");
         w.interstitial.displayFailed.fire(w.unit(), -23);
       },
       0, false},
      {"rewarded load failed", [](AdsWorld& w) { w.rewarded.loadFailed.fire(w.unit(), 204); }, 15, true},
  };
  for (const Case& c : cases) {
    const auto loads = [&] {
      return c.rewardedLoad ? fakes.mediation.rewardedLoads : fakes.mediation.interstitialLoads;
    };
    // Read before the failure, so a retry made at once is counted as well.
    const int failedAt = loads();
    c.fail(*this);
    if (c.delay > 0) {
      EXPECT_EQ(loads(), failedAt) << c.what;
      // For the delay of 3 s: 2.9 s pass without a load, a second with time stopped adds nothing,
      // and the 0.2 s after that reach 3.1 s, where exactly one load must have been made.
      seconds(c.delay - 0.1f);
      EXPECT_EQ(loads(), failedAt) << c.what;
      // Game time, so an ad holding time still holds the retry too.
      engine::Time::setTimeScale(0);
      seconds(1);
      engine::Time::setTimeScale(1);
      EXPECT_EQ(loads(), failedAt) << c.what;
      seconds(0.2f);
      EXPECT_EQ(loads(), failedAt + 1) << c.what;
    } else {
      EXPECT_EQ(loads(), failedAt + 1) << c.what;
    }
    interstitial.loaded.fire(unit());
  }
}

TEST_F(Interstitials, EventsFromAnotherThreadRunOnTheMainThreadInOrder) {
  openGateWithInterstitial();
  std::thread::id ranOn;
  Counter close;
  ads->ShowInterstitial([&] { ranOn = std::this_thread::get_id(), close.action()(); }, nullptr, "select_cup");
  std::thread sdkThread([&] {
    interstitial.displayed.fire(unit());
    interstitial.hidden.fire(unit());
  });
  // Joined before any frame runs, so both events have been fired by then and neither may have run
  // the close action yet.
  sdkThread.join();
  EXPECT_EQ(close.runs, 0);  // not on the SDK's thread
  frames(1);
  EXPECT_EQ(close.runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // In the wrong order, displayed would come last and leave the game stopped at 0.
  EXPECT_EQ(engine::Time::timeScale(), 1);  // displayed, then hidden
}

TEST_F(Interstitials, TheAdBreakShowsTheAdAfterOneSecondOfGameTime) {
  openGateWithInterstitial();
  Counter close;
  // The fourth argument puts the break screen before the ad, so the request returns with nothing
  // shown yet.
  ads->ShowInterstitial(close.action(), nullptr, "select_cup", true);
  ASSERT_TRUE(AdBreak::instance);
  EXPECT_TRUE(AdBreak::instance->gameObject().activeSelf());
  engine::Time::setTimeScale(0);
  // Twice the wait in real frames, but time stands still, so the break must not end.
  seconds(2);
  EXPECT_TRUE(fakes.mediation.shownInterstitials.empty());
  engine::Time::setTimeScale(1);
  // 0.95 s is still too early; the 0.1 s that follows makes 1.05 s and brings the ad up and takes
  // the break screen away.
  seconds(0.95f);
  EXPECT_TRUE(fakes.mediation.shownInterstitials.empty());
  seconds(0.1f);
  EXPECT_EQ(fakes.mediation.shownInterstitials.size(), 1u);
  EXPECT_FALSE(AdBreak::instance->gameObject().activeSelf());
  interstitial.hidden.fire(unit());
  EXPECT_EQ(close.runs, 1);
  // In game and nothing loaded: the close action waits for an ad that was shown.
  Counter unshown;
  // The gate is open, so only the missing ad stops this request. A plain request in the same state
  // runs its close action at once; one with a break does not.
  ads->countdownAds = 100;
  ads->ShowInterstitial(unshown.action(), nullptr, "select_cup", true);
  seconds(2);
  EXPECT_EQ(unshown.runs, 0);
}

}  // namespace
