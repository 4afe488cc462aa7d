// Hand-driven ad SDKs for the managers' tests: the test says what is ready and fires each event
// itself (once, twice, never, late, from another thread), and reads back what the game asked for.
#pragma once

#include "sdk/ads/mediation_sdk.h"
#include "sdk/ads/mobile_ads_sdk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads_testing {

class FakeMediationSdk : public sdk::MediationSdk {
 public:
  // Empty until the game registers its callback. Nothing here calls it; the test does, to report
  // the SDK ready.
  std::function<void()> ready;
  bool consent = false, initialised = false;
  // Set by the test alone. A load only raises its counter below, so asking for an ad never makes
  // one ready.
  bool interstitialReady = false, rewardedReady = false;
  int interstitialLoads = 0, rewardedLoads = 0;
  std::vector<std::string> shownInterstitials, shownRewarded;  // placements
  bool bannerCreated = false, bannerShown = false;
  // Counts every call, also repeated ones while the banner is already up; bannerShown holds just
  // the latest state.
  int bannerShows = 0;

  void setSdkInitializedCallback(std::function<void()> callback) override { ready = std::move(callback); }
  void setHasUserConsent(bool value) override { consent = value; }
  void setSdkKey(const std::string&) override {}
  // Only sets the flag, which AdsWorld polls to learn that the ads have been started.
  void initializeSdk() override { initialised = true; }
  void loadInterstitial(const std::string&) override { ++interstitialLoads; }
  bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
  // Showing uses up the ad, so the next one needs the flag set again. No displayed or closed event
  // follows until the test fires it.
  void showInterstitial(const std::string&, const std::string& placement) override {
    shownInterstitials.push_back(placement);
    interstitialReady = false;
  }
  void loadRewardedAd(const std::string&) override { ++rewardedLoads; }
  bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void showRewardedAd(const std::string&, const std::string& placement) override {
    shownRewarded.push_back(placement);
    rewardedReady = false;
  }
  void createBanner(const std::string&, sdk::MediationBannerPosition) override { bannerCreated = true; }
  void setBannerBackgroundColor(const std::string&, sdk::MediationColor) override {}
  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void showBanner(const std::string&) override {
    bannerShown = true;
    ++bannerShows;
  }
  void hideBanner(const std::string&) override { bannerShown = false; }
};

class FakeBannerView : public sdk::BannerView {
 public:
  int loads = 0;
  bool shown = false, destroyed = false;
  // One entry per load, in order, so requests.size() equals loads.
  std::vector<sdk::AdRequest> requests;
  void loadAd(const sdk::AdRequest& request) override {
    ++loads;
    requests.push_back(request);
  }
  void show() override { shown = true; }
  void hide() override { shown = false; }
  // Only marks the view; the object stays readable through FakeMobileAdsSdk's list.
  void destroy() override { destroyed = true; }
};

class FakeAppOpenAd : public sdk::AppOpenAd {
 public:
  int shows = 0;
  // The latest placement only; earlier ones are overwritten.
  std::string placement;
  void show(const std::string& where) override {
    ++shows;
    placement = where;
  }
  void destroy() override {}
};

class FakeMobileAdsSdk : public sdk::MobileAdsSdk {
 public:
  std::function<void()> ready;
  bool consent = false;
  // Shares ownership with the game, so a test can still inspect a view after the game has let go
  // of it.
  std::vector<std::shared_ptr<FakeBannerView>> banners;
  // Waiting loads, oldest first; each is answered at most once.
  std::vector<AppOpenLoaded> appOpenLoads;  // answer with answerAppOpen
  int rewardedInterstitialLoads = 0;

  void setUserConsent(bool value) override { consent = value; }
  void initialize(std::function<void()> callback) override { ready = std::move(callback); }
  // Integer division: a width of 320 gives a height of 53.
  sdk::AdSize anchoredAdaptiveBannerSize(int width) const override { return {width, width / 6}; }
  std::shared_ptr<sdk::BannerView> createBannerView(const std::string&, sdk::AdSize, sdk::AdPosition) override {
    banners.push_back(std::make_shared<FakeBannerView>());
    return banners.back();
  }
  void loadAppOpenAd(const std::string&, sdk::ScreenOrientation, const sdk::AdRequest&, AppOpenLoaded loaded) override {
    appOpenLoads.push_back(std::move(loaded));
  }
  // Drops the callback, so this load is counted but can never be answered.
  void loadRewardedInterstitialAd(const std::string&, const sdk::AdRequest&, RewardedInterstitialLoaded) override {
    ++rewardedInterstitialLoads;
  }

  // Answers the oldest load still waiting with a new ad (returned) or, with fill false, no fill.
  std::shared_ptr<FakeAppOpenAd> answerAppOpen(bool fill = true) {
    // Null here means no load was waiting; null also comes back for a no-fill answer, so check
    // appOpenLoads where the difference matters.
    if (appOpenLoads.empty()) return nullptr;
    // Taken out of the list before it is called, because the callback may ask for another ad at
    // once. That load would be appended to the same vector and must neither move the running
    // callback nor be erased in its place.
    AppOpenLoaded loaded = std::move(appOpenLoads.front());
    appOpenLoads.erase(appOpenLoads.begin());
    if (!fill) {
      loaded(nullptr, sdk::AdError{3, "No fill."});
      return nullptr;
    }
    auto ad = std::make_shared<FakeAppOpenAd>();
    loaded(ad, std::nullopt);
    // The same object the game received, so the test can read its shows and placement.
    return ad;
  }
};

// Installs both fakes for a test's lifetime.
struct InstalledFakes {
  InstalledFakes() {
    sdk::MediationSdk::install(&mediation);
    sdk::MobileAdsSdk::install(&mobile);
  }
  // Runs before the two members are destroyed, so the installed pointers never outlive the fakes.
  ~InstalledFakes() {
    sdk::MediationSdk::install(nullptr);
    sdk::MobileAdsSdk::install(nullptr);
  }
  // A copy's destructor would uninstall the fakes while the original was still in use.
  InstalledFakes(const InstalledFakes&) = delete;
  InstalledFakes& operator=(const InstalledFakes&) = delete;
  FakeMediationSdk mediation;
  FakeMobileAdsSdk mobile;
};

}  // namespace ads_testing
