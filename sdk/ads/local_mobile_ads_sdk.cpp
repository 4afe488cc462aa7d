/*
 * Plays the mobile-ads SDK locally: a load is recorded, its fill decided at once and its answer
 * sent later through a LocalNetwork link, with an ad object or an error. A full-screen ad then
 * asks the stage for the screen and turns the outcome into its events, while a banner view derives
 * the stage's strip from its own flags. Ads and views hold a link rather than the SDK, so they may
 * outlive it and then fall silent. Both test destroyed_ again when an answer arrives, because
 * destroy may come between scheduling and delivery.
 */
#include "sdk/ads/local_mobile_ads_sdk.h"

#include "sdk/ads/ad_stage.h"
#include "sdk/stand_in.h"

#include <algorithm>
#include <cmath>

namespace sdk {
namespace {

// Sent with failed loads in this file; LocalNetwork::kNoFill is a different number.
constexpr int kNoFillCode = 3;

const AdsSettings& settings() { return AdsSettings::current(); }

AdError noFill() { return {kNoFillCode, "No fill."}; }

// A full-screen ad shown once on the stage; its events come on later frames and stop once it is
// destroyed or its network is gone.
template <class Base>
class LocalFullScreenAd : public Base, public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
 public:
  // operation prefixes the recorded names, so "appOpen" gives "appOpen.show" and "appOpen.closed";
  // kind is the label handed to the stage. settings becomes the ad's own copy, so its display
  // failure, reward and price rules stay as they were at load.
  LocalFullScreenAd(LocalNetwork::Link network, std::string kind, std::string operation, AdKindSettings settings)
      : network_(std::move(network)),
        kind_(std::move(kind)),
        operation_(std::move(operation)),
        settings_(std::move(settings)) {}

  void destroy() override {
    network_.call(operation_ + ".destroy");
    destroyed_ = true;
  }

 protected:
  void present(std::function<void()> earned, float rewardSeconds, const std::string& placement = {}) {
    network_.call(operation_ + ".show",
                  placement.empty() ? nlohmann::json::object() : nlohmann::json{{"placement", placement}});
    // Worked out before shown_ is set: a first call sees false and may go on, a second sees true
    // and ends in failedToPresent. A failed attempt uses the ad up too, since shown_ is set either
    // way.
    const bool canShow = !shown_ && !destroyed_ && !settings_.displayFails;
    shown_ = true;
    // A strong reference, so the pending events keep the ad alive even if the game drops its
    // pointer right after show. It requires the ad to be owned by a shared_ptr, as the load
    // methods below arrange.
    auto self = this->shared_from_this();
    if (!canShow) {
      network_.later(operation_ + ".failedToPresent", {{"code", LocalNetwork::kDisplayFailed}}, [self] {
        if (!self->destroyed_) self->failedToPresent.fire({LocalNetwork::kDisplayFailed, "The ad could not be shown."});
      });
      return;
    }
    network_.later(
        operation_ + ".opened", nlohmann::json::object(), [self, earned = std::move(earned), rewardSeconds, placement] {
          if (self->destroyed_) return;
          // Whether the screen is free is known only now, a frame after show. A refusal is
          // answered by failedToPresent alone, with no opened, impression or paid event.
          const bool onStage = AdStage::get().showFullScreen(
              {.kind = self->kind_, .placement = placement, .rewardSeconds = rewardSeconds},
              [self, earned](bool watchedToEnd) {
                // All three must hold. An app-open ad passes no earned callback and so is never
                // granted; an ad watched to its end with grantsReward off gives false as well.
                const bool granted = earned && watchedToEnd && self->settings_.grantsReward;
                self->network_.later(self->operation_ + ".closed", {{"rewardEarned", granted}},
                                     [self, earned, granted] {
                                       if (self->destroyed_) return;
                                       // Runs before closed, so a closed handler can already see
                                       // whether the reward came.
                                       if (granted) earned();
                                       self->closed.fire();
                                     });
              });
          if (!onStage) {
            self->failedToPresent.fire({LocalNetwork::kDisplayFailed, "Another ad is on screen."});
            return;
          }
          self->opened.fire();
          self->impressionRecorded.fire();
          const AdValue value{LocalNetwork::micros(self->settings_), self->settings_.currency};
          self->network_.later(self->operation_ + ".paid", {{"valueMicros", value.valueMicros}}, [self, value] {
            if (!self->destroyed_) self->paid.fire(value);
          });
        });
  }

  LocalNetwork::Link network_;
  std::string kind_, operation_;
  AdKindSettings settings_;
  bool shown_ = false, destroyed_ = false;
};

class LocalAppOpenAd : public LocalFullScreenAd<AppOpenAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  // No callback and zero reward seconds: this kind has nothing to earn.
  void show(const std::string& placement) override { present(nullptr, 0, placement); }
};

class LocalRewardedInterstitialAd : public LocalFullScreenAd<RewardedInterstitialAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  // The seconds are read from the current settings at show time, unlike settings_, which was
  // copied at load.
  void show(std::function<void()> earned) override { present(std::move(earned), settings().rewardSeconds); }
  std::string responseInfo() const override { return "LocalNetwork rewarded interstitial"; }
};

// The collapsible banner view: the stage's strip while it is shown and loaded.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
 public:
  // The request counter is shared by the views of one SDK, so a new view continues the count
  // instead of starting again. Shared ownership keeps it valid for a view that outlives the SDK.
  LocalBannerView(LocalNetwork::Link network, std::shared_ptr<int> requests)
      : network_(std::move(network)), requests_(std::move(requests)) {}

  void loadAd(const AdRequest& request) override {
    network_.call("banner.load", {{"extras", request.extras}});
    if (destroyed_) return;
    const AdKindSettings& kind = settings().collapsibleBanner;
    // Placed after the destroyed_ check, so a load on a destroyed view is recorded but does not
    // count as a request.
    const bool filled = LocalNetwork::fills(kind, *requests_);
    const bool collapsible = request.extras.count("collapsible") > 0;
    // Weak, unlike the full-screen ads: a view the game has let go is not kept alive by a pending
    // load, and its answer is dropped.
    auto self = weak_from_this();
    network_.answer(
        kind.load, filled ? "banner.loaded" : "banner.loadFailed", nlohmann::json::object(),
        [self, filled, collapsible] {
          auto view = self.lock();
          // A failed load changes no flag, so a banner from an earlier load stays on screen.
          if (!view || view->destroyed_ || !filled) return;
          view->loaded_ = true;
          view->paidThisLoad_ = false;
          if (collapsible) AdStage::get().expandCollapsibleBanner();
          view->update();
        },
        [self, filled] {
          auto view = self.lock();
          if (!view || view->destroyed_) return;
          if (filled)
            view->loaded.fire();
          else
            view->loadFailed.fire(noFill());
        });
  }
  void show() override {
    network_.call("banner.show");
    shown_ = true;
    update();
  }
  void hide() override {
    network_.call("banner.hide");
    shown_ = false;
    update();
  }
  void destroy() override {
    network_.call("banner.destroy");
    if (destroyed_) return;
    shown_ = false;
    // Must run before destroyed_ is set, because update does nothing on a destroyed view and the
    // strip would stay visible.
    update();
    destroyed_ = true;
  }

 private:
  // Called after each change of shown_ or loaded_. For example, a load that fills while hidden
  // gives visible false and pays nothing; show then makes it true and schedules one paid event;
  // hiding and showing again pays nothing more. The next filled load clears paidThisLoad_, and if
  // the view is still shown it pays again at once.
  void update() {
    if (destroyed_) return;
    const bool visible = shown_ && loaded_;
    AdStage::get().setBannerVisible(BannerStrip::Collapsible, visible);
    if (!visible || paidThisLoad_) return;
    paidThisLoad_ = true;  // one impression per load
    const AdKindSettings& kind = settings().collapsibleBanner;
    const AdValue value{LocalNetwork::micros(kind), kind.currency};
    network_.later("banner.paid", {{"valueMicros", value.valueMicros}}, [self = weak_from_this(), value] {
      auto view = self.lock();
      if (view && !view->destroyed_) view->paid.fire(value);
    });
  }

  LocalNetwork::Link network_;
  std::shared_ptr<int> requests_;
  bool shown_ = false, loaded_ = false, paidThisLoad_ = false, destroyed_ = false;
};

}  // namespace

MobileAdsSdk& MobileAdsSdk::defaultInstance() {
  return Installed<MobileAdsSdk>::orStandIn(&LocalMobileAdsSdk::instance);
}

void MobileAdsSdk::install(MobileAdsSdk* replacement) { Installed<MobileAdsSdk>::replacement = replacement; }

LocalMobileAdsSdk& LocalMobileAdsSdk::instance() {
  // Built on the first call and shared by later ones.
  static LocalMobileAdsSdk standIn;
  return standIn;
}

void LocalMobileAdsSdk::setUserConsent(bool consent) {
  network_.link().call("setUserConsent", {{"consent", consent}});
  consent_ = consent;
}

void LocalMobileAdsSdk::initialize(std::function<void()> ready) {
  network_.link().call("initialize");
  network_.link().answer(
      settings().initialise, "initialized", nlohmann::json::object(),
      [this, link = network_.link()] {
        // A repeated initialize still gets its ready call, but the stage handler is set only once.
        if (listening_) return;
        listening_ = true;
        // The app's background and foreground reach the game once the SDK is up.
        AdStage::get().onAppState = [this, link](bool foreground) {
          // The stage keeps this handler and may outlast the SDK, so the link is checked before
          // this is used; the event sent on through the link is dropped in the same way.
          if (!link.alive()) return;
          const AppState state = foreground ? AppState::Foreground : AppState::Background;
          link.later("appStateChanged", {{"state", foreground ? "foreground" : "background"}},
                     [this, state] { appStateChanged.fire(state); });
        };
      },
      [ready = std::move(ready)] {
        if (ready) ready();
      });
}

// Rounds to the nearest pixel: a width of 1080 gives 162, while 320 gives 48 and is raised to 50.
AdSize LocalMobileAdsSdk::anchoredAdaptiveBannerSize(int width) const {
  // Portrait phones get a strip about 15% of the width high, at least 50 pixels.
  return {width, std::max(50, static_cast<int>(std::lround(width * 0.15)))};
}

// The size goes only into the call record and the position is ignored; the stage decides where the
// strip lies.
std::shared_ptr<BannerView> LocalMobileAdsSdk::createBannerView(const std::string& unit, AdSize size, AdPosition) {
  network_.link().call("createBannerView", {{"unit", secret(unit)}, {"width", size.width}, {"height", size.height}});
  return std::make_shared<LocalBannerView>(network_.link(), bannerRequests_);
}

void LocalMobileAdsSdk::loadAppOpenAd(const std::string& unit, ScreenOrientation, const AdRequest&,
                                      AppOpenLoaded loaded) {
  network_.link().call("loadAppOpenAd", {{"unit", secret(unit)}});
  const AdKindSettings& kind = settings().appOpen;
  // Decided and counted at the call, not at the answer, so overlapping loads fill in the order
  // they were asked for.
  const bool filled = LocalNetwork::fills(kind, appOpenRequests_);
  // There is no settle step, as the SDK keeps no state for a loaded ad. kind is captured by value
  // although it is a reference here, so the lambda holds a copy that later settings changes do not
  // touch.
  network_.link().answer(kind.load, filled ? "appOpen.loaded" : "appOpen.loadFailed", nlohmann::json::object(), nullptr,
                         [link = network_.link(), filled, kind, loaded = std::move(loaded)] {
                           if (!loaded) return;
                           if (filled)
                             loaded(std::make_shared<LocalAppOpenAd>(link, "App-open ad", "appOpen", kind),
                                    std::nullopt);
                           else
                             loaded(nullptr, noFill());
                         });
}

void LocalMobileAdsSdk::loadRewardedInterstitialAd(const std::string& unit, const AdRequest&,
                                                   RewardedInterstitialLoaded loaded) {
  network_.link().call("loadRewardedInterstitialAd", {{"unit", secret(unit)}});
  const AdKindSettings& kind = settings().rewardedInterstitial;
  // Counted apart from app-open ads, so loads of one kind do not shift the fill results of the
  // other.
  const bool filled = LocalNetwork::fills(kind, rewardedInterstitialRequests_);
  network_.link().answer(kind.load, filled ? "rewardedInterstitial.loaded" : "rewardedInterstitial.loadFailed",
                         nlohmann::json::object(), nullptr,
                         [link = network_.link(), filled, kind, loaded = std::move(loaded)] {
                           if (!loaded) return;
                           if (filled)
                             loaded(std::make_shared<LocalRewardedInterstitialAd>(link, "Rewarded interstitial",
                                                                                  "rewardedInterstitial", kind),
                                    std::nullopt);
                           else
                             loaded(nullptr, noFill());
                         });
}

}  // namespace sdk
