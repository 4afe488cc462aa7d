// The app-open ad: the requester's action once on every path, the four-hour life of a loaded ad,
// one show for requests that overlap, the restarted interstitial gate after each close, and the
// foreground rule with its cooldown measured without sign.
#include "core/UseProfile.h"
#include "engine/datetime/time_span.h"
#include "tests/services/ads_world.h"

namespace {

using ads_testing::AdsWorld;
using ads_testing::Counter;
using ads_testing::FakeAppOpenAd;
using engine::DateTime;
using engine::TimeSpan;

const DateTime kNoon(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local);

class AppOpen : public AdsWorld {
 public:
  AppOpenAdManager& manager() { return AppOpenAdManager::Instance(); }
  // A fresh manager holding a freshly loaded ad.
  std::shared_ptr<FakeAppOpenAd> managerWithAd() {
    AppOpenAdManager::ResetInstance();
    fakes.mobile.appOpenLoads.clear();
    manager().LoadAd();
    return fakes.mobile.answerAppOpen();
  }
  game_testing::PinnedClock clock{kNoon};
};

TEST_F(AppOpen, TheActionRunsOnceOnEveryPath) {
  struct Case {
    const char* path;
    bool adHeld, removeAds;
    std::function<void(FakeAppOpenAd&)> events;  // after the request
  };
  const std::vector<Case> cases{
      {"remove-ads", true, true, nullptr},
      {"no ad held", false, false, nullptr},
      {"shown and closed", true, false,
       [](FakeAppOpenAd& ad) {
         ad.opened.fire();
         ad.closed.fire();
         ad.closed.fire();  // a second close changes nothing
       }},
      {"failed to show", true, false,
       [](FakeAppOpenAd& ad) {
         ad.failedToPresent.fire({1, "no"});
       }},
  };
  for (const Case& c : cases) {
    auto ad = managerWithAd();
    if (!c.adHeld) {
      AppOpenAdManager::ResetInstance();
      ad = nullptr;
    }
    UseProfile::SetIsRemoveAds(c.removeAds);
    Counter done;
    manager().ShowAdIfAvailable(done.action());
    EXPECT_EQ(done.runs, c.events ? 0 : 1) << c.path;
    EXPECT_EQ(ad ? ad->shows : 0, c.events ? 1 : 0) << c.path;
    if (c.events) c.events(*ad);
    EXPECT_EQ(done.runs, 1) << c.path;
  }
  UseProfile::SetIsRemoveAds(false);
}

TEST_F(AppOpen, ALoadedAdLastsUnderFourHours) {
  for (const auto& [age, available] :
       {std::pair{TimeSpan::fromHours(4) - TimeSpan::fromSeconds(1), true}, std::pair{TimeSpan::fromHours(4), false}}) {
    clock.set(kNoon);
    auto ad = managerWithAd();
    clock.set(kNoon + age);
    EXPECT_EQ(manager().IsAdAvailable(), available);
    const size_t loadsBefore = fakes.mobile.appOpenLoads.size();
    Counter done;
    manager().ShowAdIfAvailable(done.action());
    EXPECT_EQ(ad->shows, available ? 1 : 0);
    // An expired ad is never shown: a new load starts and the action runs at once.
    if (!available) {
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(fakes.mobile.appOpenLoads.size(), loadsBefore + 1);
    }
  }
}

TEST_F(AppOpen, OverlappingRequestsShowTheAdOnceAndEachActionRunsOnce) {
  auto ad = managerWithAd();
  Counter first, second;
  manager().ShowAdIfAvailable(first.action());
  manager().ShowAdIfAvailable(second.action());  // before the SDK reports the ad opened
  EXPECT_EQ(ad->shows, 1);
  EXPECT_EQ(ad->placement, "app_open_ads");  // as its revenue is reported
  ad->opened.fire();
  EXPECT_TRUE(manager().isShowingAd);
  EXPECT_FALSE(ads->IsCooldownAdmobBanner());  // the banner refresh pauses under it
  ads->countdownAds = 50;
  const size_t loadsBefore = fakes.mobile.appOpenLoads.size();
  ad->closed.fire();
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(second.runs, 1);
  EXPECT_FALSE(manager().isShowingAd);
  EXPECT_TRUE(AppOpenAdManager::IsShowFirstTime);
  EXPECT_TRUE(ads->IsCooldownAdmobBanner());
  EXPECT_EQ(ads->countdownAds, 0);  // the interstitial gate restarts
  EXPECT_EQ(UseProfile::LastTimeOpenAds(), kNoon);
  EXPECT_EQ(fakes.mobile.appOpenLoads.size(), loadsBefore + 1);  // one next load, not one per request
}

TEST_F(AppOpen, ReturningToTheForegroundShowsAnAdAfterTheCooldown) {
  goHome();
  struct Case {
    const char* what;
    TimeSpan sinceLastAd;
    bool shows;
  };
  const std::vector<Case> cases{
      {"60 s", TimeSpan::fromSeconds(60), false},
      {"61 s", TimeSpan::fromSeconds(61), true},
      {"clock moved back 2 min", TimeSpan::fromSeconds(-120), true},
      {"clock moved back 30 s", TimeSpan::fromSeconds(-30), false},
  };
  for (const Case& c : cases) {
    auto ad = managerWithAd();
    UseProfile::SetLastTimeOpenAds(kNoon - c.sinceLastAd);
    fakes.mobile.appStateChanged.fire(sdk::AppState::Background);
    fakes.mobile.appStateChanged.fire(sdk::AppState::Foreground);
    EXPECT_EQ(ad->shows, c.shows ? 1 : 0) << c.what;
    EXPECT_EQ(UseProfile::LastTimeOpenAds() == kNoon, c.shows) << c.what;
  }
  // Not while an interstitial of the manager is up or has just closed.
  auto ad = managerWithAd();
  UseProfile::SetLastTimeOpenAds(kNoon - TimeSpan::fromHours(1));
  ads->isShowingAds = true;
  fakes.mobile.appStateChanged.fire(sdk::AppState::Foreground);
  EXPECT_EQ(ad->shows, 0);
}

TEST_F(AppOpen, TheForegroundHookWaitsInLoadingAndForTheSdk) {
  auto ad = managerWithAd();
  UseProfile::SetLastTimeOpenAds(kNoon - TimeSpan::fromHours(1));
  const DateTime stored = UseProfile::LastTimeOpenAds();
  fakes.mobile.appStateChanged.fire(sdk::AppState::Foreground);  // still in "Loading"
  goHome();
  AdsController::isAdmobInitDone = false;
  ads->OnAppStateChanged(sdk::AppState::Foreground);
  EXPECT_EQ(ad->shows, 0);
  EXPECT_EQ(UseProfile::LastTimeOpenAds(), stored);
}

}  // namespace
