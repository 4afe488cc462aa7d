#include "sdk/ads/local_mobile_ads_sdk.h"

#include "sdk/ads/ad_stage.h"

#include <cmath>

namespace sdk {
namespace {

constexpr float kInitialiseSeconds = 0.3f;
constexpr int kNoFillCode = 3;

const AdsSettings& settings() { return AdsSettings::current(); }

AdError noFill() { return {kNoFillCode, "No fill."}; }

// Shows itself once on the stage; every event comes on a later frame.
template <class Base>
class LocalFullScreenAd : public Base, public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
 public:
  LocalFullScreenAd(LocalNetwork::Link network, std::string kind, const AdKindSettings& settings)
      : network_(network), kind_(std::move(kind)), settings_(settings) {}

  void destroy() override { destroyed_ = true; }

 protected:
  void present(std::function<void()> earned, float rewardSeconds) {
    const bool canShow = !shown_ && !destroyed_ && !settings_.displayFails;
    shown_ = true;
    auto self = this->shared_from_this();
    network_.later(0, [self, canShow, earned = std::move(earned), rewardSeconds] {
      if (self->destroyed_) return;
      const bool onStage =
          canShow && AdStage::get().showFullScreen({.kind = self->kind_, .rewardSeconds = rewardSeconds},
                                                   [self, earned](bool watchedToEnd) {
                                                     self->network_.later(0, [self, earned, watchedToEnd] {
                                                       if (self->destroyed_) return;
                                                       if (earned && watchedToEnd && self->settings_.grantsReward)
                                                         earned();
                                                       self->closed.fire();
                                                     });
                                                   });
      if (!onStage) {
        self->failedToPresent.fire({LocalNetwork::kDisplayFailed, "The ad could not be shown."});
        return;
      }
      self->opened.fire();
      self->impressionRecorded.fire();
      self->paid.fire({LocalNetwork::micros(self->settings_), self->settings_.currency});
    });
  }

  LocalNetwork::Link network_;
  std::string kind_;
  AdKindSettings settings_;
  bool shown_ = false, destroyed_ = false;
};

class LocalAppOpenAd : public LocalFullScreenAd<AppOpenAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void show() override { present(nullptr, 0); }
};

class LocalRewardedInterstitialAd : public LocalFullScreenAd<RewardedInterstitialAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void show(std::function<void()> earned) override { present(std::move(earned), settings().rewardSeconds); }
  std::string responseInfo() const override { return "LocalNetwork rewarded interstitial"; }
};

// The collapsible banner view: the stage's strip while it is shown and loaded.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
 public:
  LocalBannerView(LocalNetwork::Link network, std::shared_ptr<int> requests)
      : network_(network), requests_(std::move(requests)) {}

  void loadAd(const AdRequest& request) override {
    if (destroyed_) return;
    const AdKindSettings& kind = settings().collapsibleBanner;
    const bool filled = LocalNetwork::fills(kind, *requests_);
    const bool collapsible = request.extras.count("collapsible") > 0;
    network_.later(kind.latencySeconds, [self = weak_from_this(), filled, collapsible] {
      auto view = self.lock();
      if (!view || view->destroyed_) return;
      if (!filled) {
        view->loadFailed.fire(noFill());
        return;
      }
      view->loaded_ = true;
      view->paidThisLoad_ = false;
      if (collapsible) AdStage::get().expandCollapsibleBanner();
      view->loaded.fire();
      view->update();
    });
  }
  void show() override {
    shown_ = true;
    update();
  }
  void hide() override {
    shown_ = false;
    update();
  }
  void destroy() override {
    if (destroyed_) return;
    shown_ = false;
    update();
    destroyed_ = true;
  }

 private:
  void update() {
    if (destroyed_) return;
    const bool visible = shown_ && loaded_;
    AdStage::get().setBannerVisible(BannerStrip::Collapsible, visible);
    if (!visible || paidThisLoad_) return;
    paidThisLoad_ = true;  // one impression per load
    network_.later(0, [self = weak_from_this()] {
      auto view = self.lock();
      if (!view || view->destroyed_) return;
      const AdKindSettings& kind = settings().collapsibleBanner;
      view->paid.fire({LocalNetwork::micros(kind), kind.currency});
    });
  }

  LocalNetwork::Link network_;
  std::shared_ptr<int> requests_;
  bool shown_ = false, loaded_ = false, paidThisLoad_ = false, destroyed_ = false;
};

}  // namespace

void LocalMobileAdsSdk::initialize(std::function<void()> ready) {
  if (!initialised_) {
    initialised_ = true;
    // The app's background and foreground reach the game only once the SDK is up.
    AdStage::get().onAppState = [this, link = network_.link()](bool foreground) {
      if (link.alive()) appStateChanged.fire(foreground ? AppState::Foreground : AppState::Background);
    };
  }
  network_.later(kInitialiseSeconds, [ready = std::move(ready)] {
    if (ready) ready();
  });
}

AdSize LocalMobileAdsSdk::anchoredAdaptiveBannerSize(int width) const {
  // Portrait phones get a strip about 15% of the width high, at least 50 pixels.
  return {width, std::max(50, static_cast<int>(std::lround(width * 0.15)))};
}

std::shared_ptr<BannerView> LocalMobileAdsSdk::createBannerView(const std::string&, AdSize, AdPosition) {
  return std::make_shared<LocalBannerView>(network_.link(), bannerRequests_);
}

void LocalMobileAdsSdk::loadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoaded loaded) {
  const AdKindSettings& kind = settings().appOpen;
  const bool filled = LocalNetwork::fills(kind, appOpenRequests_);
  network_.later(kind.latencySeconds, [this, filled, kind, loaded = std::move(loaded)] {
    if (!loaded) return;
    if (filled)
      loaded(std::make_shared<LocalAppOpenAd>(network_.link(), "App-open ad", kind), std::nullopt);
    else
      loaded(nullptr, noFill());
  });
}

void LocalMobileAdsSdk::loadRewardedInterstitialAd(const std::string&, const AdRequest&,
                                                   RewardedInterstitialLoaded loaded) {
  const AdKindSettings& kind = settings().rewardedInterstitial;
  const bool filled = LocalNetwork::fills(kind, rewardedInterstitialRequests_);
  network_.later(kind.latencySeconds, [this, filled, kind, loaded = std::move(loaded)] {
    if (!loaded) return;
    if (filled)
      loaded(std::make_shared<LocalRewardedInterstitialAd>(network_.link(), "Rewarded interstitial", kind), std::nullopt);
    else
      loaded(nullptr, noFill());
  });
}

}  // namespace sdk
