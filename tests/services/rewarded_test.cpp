// Rewarded videos: the reward only after a watched ad, the not-loaded action when no ad stands for
// the request, the fallback interstitial and its order of actions, and a reward that a later,
// unrelated interstitial never grants.
#include "core/UseProfile.h"
#include "sdk/stand_in.h"
#include "services/AnalyticsController.h"
#include "tests/services/ads_world.h"
#include "tests/services/services_fixture.h"

#include <algorithm>

namespace {

using ads_testing::AdsWorld;

// What ran, in order: "reward", "notLoaded", "close".
struct Request {
  std::vector<std::string> ran;
  // The three actions capture this, so a Request must stay where it is, neither copied nor
  // destroyed, until its ad has ended. The result is that of ShowVideoReward; how the request
  // ended is read from ran.
  bool ask(AdsController& ads, const char* placement = "select_cup") {
    return ads.ShowVideoReward([this] { ran.push_back("reward"); }, [this] { ran.push_back("notLoaded"); },
                               [this] { ran.push_back("close"); }, placement, "");
  }
};
using Ran = std::vector<std::string>;

using Rewarded = AdsWorld;

TEST_F(Rewarded, TheRewardComesOnlyWithAWatchedAd) {
  struct Case {
    const char* what;
    std::function<void(AdsWorld&)> events;
    Ran ran;
  };
  const std::vector<Case> cases{
      {"watched",
       [](AdsWorld& w) {
         w.rewarded.displayed.fire(w.unit());
         w.rewarded.receivedReward.fire(w.unit(), {});
         w.rewarded.hidden.fire(w.unit());
       },
       {"reward", "close"}},
      {"reward event twice",
       [](AdsWorld& w) {
         // Both events are repeated, yet the request is granted once and closed once, so a
         // repeated event must find its action already used up.
         w.rewarded.receivedReward.fire(w.unit(), {});
         w.rewarded.receivedReward.fire(w.unit(), {});
         w.rewarded.hidden.fire(w.unit());
         w.rewarded.hidden.fire(w.unit());
       },
       {"reward", "close"}},
      {"closed early",
       [](AdsWorld& w) {
         // The close ends the request, so the reward event that follows it has nothing left to
         // grant.
         w.rewarded.hidden.fire(w.unit());
         w.rewarded.receivedReward.fire(w.unit(), {});
       },
       {"close"}},
      {"failed to display", [](AdsWorld& w) { w.rewarded.displayFailed.fire(w.unit(), -23); }, {"notLoaded"}},
  };
  for (const Case& c : cases) {
    fakes.mediation.rewardedReady = true;
    // Any value other than 0 will do; it makes the check for 0 below prove that showing the ad
    // reset the countdown.
    ads->countdownAds = 50;
    Request request;
    EXPECT_TRUE(request.ask(*ads));
    EXPECT_EQ(fakes.mediation.shownRewarded.back(), "select_cup");
    EXPECT_EQ(ads->countdownAds, 0) << c.what;  // watching restarts the interstitial gate
    EXPECT_TRUE(ads->isShowingAds);
    c.events(*this);
    EXPECT_EQ(request.ran, c.ran) << c.what;
  }
}

TEST_F(Rewarded, TheFallbackInterstitialGrantsTheRewardBeforeItsOwnClose) {
  // The countdown rises towards the gate: 100 is enough to let an interstitial through, while 0
  // keeps it closed. No rewarded ad is marked ready here, so the request falls back to the
  // interstitial.
  ads->countdownAds = 100;
  fakes.mediation.interstitialReady = true;
  const int adsInDay = UseProfile::NumberOfAdsInDay();
  Request request;
  EXPECT_TRUE(request.ask(*ads));
  // The fallback is shown under the placement "other", not under the "select_cup" of the request.
  EXPECT_EQ(fakes.mediation.shownInterstitials, std::vector<std::string>{"other"});
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), adsInDay + 1);  // fallbacks count as interstitials
  interstitial.hidden.fire(unit());
  // A single hidden event runs both actions, and the reward has to come first.
  EXPECT_EQ(request.ran, (Ran{"reward", "close"}));
}

TEST_F(Rewarded, ARequestNoAdStandsForEndsWithItsNotLoadedActionOnce) {
  struct Case {
    const char* what;
    std::function<void(AdsWorld&)> setUp;
    std::function<void(AdsWorld&)> events;
  };
  const std::vector<Case> cases{
      {"nothing loaded", [](AdsWorld&) {}, nullptr},
      {"fallback behind a closed gate", [](AdsWorld& w) { w.fakes.mediation.interstitialReady = true; }, nullptr},
      {"fallback with remove-ads",
       [](AdsWorld& w) {
         // The gate is opened before remove-ads is set, so the purchase alone is what keeps the
         // fallback from showing.
         w.openGateWithInterstitial();
         UseProfile::SetIsRemoveAds(true);
       },
       nullptr},
      {"fallback failed to display", [](AdsWorld& w) { w.openGateWithInterstitial(); },
       [](AdsWorld& w) { w.interstitial.displayFailed.fire(w.unit(), -23); }},
  };
  for (const Case& c : cases) {
    // All cases share one controller and one profile, so whatever an earlier case or its closing
    // interstitial changed is put back before the next setUp.
    UseProfile::SetIsRemoveAds(false);
    fakes.mediation.interstitialReady = false;
    ads->countdownAds = 0;
    c.setUp(*this);
    Request request;
    request.ask(*ads);
    // Cases without events have to end inside ask() itself. Only a display failure comes later,
    // once the interstitial was already accepted.
    if (c.events) c.events(*this);
    EXPECT_EQ(request.ran, Ran{"notLoaded"}) << c.what;
    // A later interstitial of some button grants nothing of that request.
    UseProfile::SetIsRemoveAds(false);
    // Shows and closes an interstitial with actions of its own. If the ended request had left its
    // reward or close action behind, this hidden event would run it and add it to ran.
    openGateWithInterstitial();
    ads->ShowInterstitial([] {}, nullptr, "select_cup");
    interstitial.hidden.fire(unit());
    EXPECT_EQ(request.ran, Ran{"notLoaded"}) << c.what;
  }
}

// Every rewarded request reports "watch_video_game" and, right after it, the event named after its
// placement, whichever way it ends.
TEST_F(Rewarded, EveryRequestReportsItsPlacementRightAfterWatchVideo) {
  struct Case {
    const char* what;
    std::function<void(AdsWorld&)> setUp;
  };
  const std::vector<Case> cases{
      {"rewarded ad", [](AdsWorld& w) { w.fakes.mediation.rewardedReady = true; }},
      {"fallback interstitial", [](AdsWorld& w) { w.openGateWithInterstitial(); }},
      {"no ad", [](AdsWorld&) {}},
      {"offline",
       [](AdsWorld&) { sdk::ServiceSettings::loadText(R"({"network": {"online": false}})", "offline.json"); }},
  };
  // The flag is process-wide and ResetServices starts it as false, so it is raised for the events
  // looked up here and lowered again after the loop.
  AnalyticsController::SetFirebaseInitialized(true);
  for (const Case& c : cases) {
    fakes.mediation.rewardedReady = fakes.mediation.interstitialReady = false;
    c.setUp(*this);
    // Cleared after setUp and before the request, so that the search below finds only events of
    // this request.
    sdk::ServiceLog::clear();
    Request request;
    request.ask(*ads, "select_topping");
    const std::vector<std::string> sent = services_testing::SentEvents();
    const auto watch = std::find(sent.begin(), sent.end(), "watch_video_game");
    ASSERT_NE(watch, sent.end()) << c.what;
    // Checked before the next line reads the element after the match, which would be out of range
    // if "watch_video_game" were the last event sent.
    ASSERT_NE(watch + 1, sent.end()) << c.what;
    EXPECT_EQ(*(watch + 1), "select_topping") << c.what;
    // Whichever ad the case showed is closed here, so no request is left pending for the next
    // case.
    interstitial.hidden.fire(unit());
    rewarded.hidden.fire(unit());
    sdk::ServiceSettings::reset();
  }
  AnalyticsController::SetFirebaseInitialized(false);
}

TEST_F(Rewarded, OfflineRequestsAskNoSdk) {
  sdk::ServiceSettings::loadText(R"({"network": {"online": false}})", "offline.json");
  // With a rewarded ad ready, being offline is the only reason for the refusal.
  fakes.mediation.rewardedReady = true;
  Request request;
  EXPECT_FALSE(request.ask(*ads));
  EXPECT_EQ(request.ran, Ran{"notLoaded"});
  EXPECT_TRUE(fakes.mediation.shownRewarded.empty());
  sdk::ServiceSettings::reset();
}

}  // namespace
