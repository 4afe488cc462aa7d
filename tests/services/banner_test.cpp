// Banners: which one is in force, the collapsible banner's refresh on real time with its floor at
// every flip of the switch, the mediation banner's retry after 0.3 s, no banner in "Loading" or
// with remove-ads, and events of a replaced view dropped. Also the micros of paid events.
#include "core/UseProfile.h"
#include "engine/scene/time.h"
#include "services/AdRevenue.h"
#include "tests/services/ads_world.h"

#include <cstdint>
#include <limits>

namespace {

using ads_testing::AdsWorld;

using Banners = AdsWorld;

TEST_F(Banners, NoBannerShowsInLoadingOrWithRemoveAds) {
  ads->CallInitBannerAdmob();
  EXPECT_FALSE(fakes.mediation.bannerShown);
  goHome();
  UseProfile::SetIsRemoveAds(true);
  ads->CallInitBannerAdmob();
  EXPECT_FALSE(fakes.mediation.bannerShown);
  fakes.mobile.banners.back()->loaded.fire();
  EXPECT_FALSE(fakes.mobile.banners.back()->shown);
  UseProfile::SetIsRemoveAds(false);
  ads->ShowBanner();
  EXPECT_TRUE(fakes.mobile.banners.back()->shown);
}

TEST_F(Banners, TheCollapsibleBannerReplacesTheMediationBannerAndRefreshesOnRealTime) {
  goHome();
  ads->CallInitBannerAdmob();
  ASSERT_EQ(fakes.mobile.banners.size(), 1u);
  auto& view = *fakes.mobile.banners[0];
  EXPECT_TRUE(fakes.mediation.bannerShown);  // in force until the collapsible one has loaded
  EXPECT_FALSE(view.shown);
  ASSERT_EQ(view.loads, 1);
  EXPECT_EQ(view.requests[0].extras.at("collapsible"), "bottom");
  view.loaded.fire();
  EXPECT_FALSE(fakes.mediation.bannerShown);
  EXPECT_TRUE(view.shown);
  // The first refresh comes after the 5 s floor, the next ones every 45 s, time scale 0 or not.
  engine::Time::setTimeScale(0);
  seconds(4.9f);
  EXPECT_EQ(view.loads, 1);
  seconds(0.2f);
  EXPECT_EQ(view.loads, 2);
  view.loaded.fire();
  seconds(44.8f);
  EXPECT_EQ(view.loads, 2);
  seconds(0.3f);
  EXPECT_EQ(view.loads, 3);
  engine::Time::setTimeScale(1);
  EXPECT_EQ(fakes.mobile.banners.size(), 1u);  // the same view and request every time
}

TEST_F(Banners, EveryFlipOfTheSwitchLeavesTheFloorBeforeTheNextRefresh) {
  goHome();
  ads->CallInitBannerAdmob();
  auto& view = *fakes.mobile.banners[0];
  view.loaded.fire();
  seconds(5.1f);  // first refresh; the next is 45 s away
  view.loaded.fire();
  seconds(42);                           // 3 s left
  ads->SetIsCooldownAdmobBanner(false);  // an interstitial goes up: no refresh behind it
  seconds(10);
  EXPECT_EQ(view.loads, 2);
  ads->SetIsCooldownAdmobBanner(true);  // and closes: the timer had 3 s, the floor raised it to 5
  seconds(4.9f);
  EXPECT_EQ(view.loads, 2);
  seconds(0.2f);
  EXPECT_EQ(view.loads, 3);
}

TEST_F(Banners, AFailedMediationBannerShowsAgainAfterAThirdOfASecond) {
  goHome();
  ads->DestroyBanner();
  fakes.mediation.banner.loadFailed.fire(unit(), 204);
  seconds(0.25f);
  EXPECT_FALSE(fakes.mediation.bannerShown);
  seconds(0.1f);
  EXPECT_TRUE(fakes.mediation.bannerShown);
  // A load that succeeds before the retry cancels it.
  ads->DestroyBanner();
  fakes.mediation.banner.loadFailed.fire(unit(), 204);
  fakes.mediation.banner.loaded.fire(unit());
  seconds(0.5f);
  EXPECT_FALSE(fakes.mediation.bannerShown);
}

TEST_F(Banners, EventsOfAReplacedViewAreDropped) {
  goHome();
  ads->CallInitBannerAdmob();
  ads->CallInitBannerAdmob();
  ASSERT_EQ(fakes.mobile.banners.size(), 2u);
  EXPECT_TRUE(fakes.mobile.banners[0]->destroyed);
  fakes.mobile.banners[0]->loaded.fire();
  EXPECT_FALSE(fakes.mobile.banners[1]->shown);
  EXPECT_TRUE(fakes.mediation.bannerShown);
  fakes.mobile.banners[1]->loaded.fire();
  EXPECT_TRUE(fakes.mobile.banners[1]->shown);
}

TEST(AdRevenue, MicrosBecomeUnitsWithoutOverflow) {
  EXPECT_DOUBLE_EQ(AdRevenue::FromMicros(12'345), 0.012345);
  EXPECT_DOUBLE_EQ(AdRevenue::FromMicros(2'500'000), 2.5);
  EXPECT_DOUBLE_EQ(AdRevenue::FromMicros(0), 0);
  EXPECT_DOUBLE_EQ(AdRevenue::FromMicros(std::numeric_limits<int64_t>::max()), 9'223'372'036'854.775807);
}

}  // namespace
