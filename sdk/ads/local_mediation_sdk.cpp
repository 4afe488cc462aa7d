#include "sdk/ads/local_mediation_sdk.h"

#include "sdk/ads/ad_stage.h"

namespace sdk {
namespace {

constexpr float kInitialiseSeconds = 0.3f;
constexpr float kBannerRetrySeconds = 10;  // the network reloads a banner that found no fill

const AdsSettings& settings() { return AdsSettings::current(); }

}  // namespace

void LocalMediationSdk::initializeSdk() {
  if (initialised_) return;
  initialised_ = true;
  network_.later(kInitialiseSeconds, [this] {
    if (ready_) ready_();
  });
}

bool LocalMediationSdk::isInterstitialReady(const std::string& unit) const {
  const auto it = interstitials_.find(unit);
  return initialised_ && it != interstitials_.end() && it->second.ready;
}

bool LocalMediationSdk::isRewardedAdReady(const std::string& unit) const {
  const auto it = rewardeds_.find(unit);
  return initialised_ && it != rewardeds_.end() && it->second.ready;
}

void LocalMediationSdk::load(FullScreenUnit& unit, const std::string& id, bool isRewarded) {
  if (unit.loading || unit.ready) return;  // one ad per unit, as the network keeps it
  unit.loading = true;
  const AdKindSettings& kind = isRewarded ? settings().rewarded : settings().interstitial;
  const bool filled = LocalNetwork::fills(kind, unit.requests);
  network_.later(kind.latencySeconds, [this, &unit, id, isRewarded, filled] {
    unit.loading = false;
    unit.ready = filled;
    AdEvents& events = isRewarded ? this->rewarded : interstitial;
    if (filled)
      events.loaded.fire(id);
    else
      events.loadFailed.fire(id, LocalNetwork::kNoFill);
  });
}

void LocalMediationSdk::showInterstitial(const std::string& unit, const std::string& placement) {
  show(interstitials_[unit], unit, placement, false);
}

void LocalMediationSdk::showRewardedAd(const std::string& unit, const std::string& placement) {
  show(rewardeds_[unit], unit, placement, true);
}

void LocalMediationSdk::show(FullScreenUnit& unit, const std::string& id, const std::string& placement, bool isRewarded) {
  const AdKindSettings& kind = isRewarded ? settings().rewarded : settings().interstitial;
  const bool canShow = unit.ready && !kind.displayFails;
  unit.ready = false;
  network_.later(0, [this, id, placement, isRewarded, canShow, kind] {
    AdEvents& events = isRewarded ? this->rewarded : interstitial;
    AdStage::FullScreenAd ad{.kind = isRewarded ? "Rewarded video" : "Interstitial", .placement = placement,
                             .rewardSeconds = isRewarded ? settings().rewardSeconds : 0};
    const bool shown = canShow && AdStage::get().showFullScreen(ad, [this, id, isRewarded, kind](bool watchedToEnd) {
      network_.later(0, [this, id, isRewarded, kind, watchedToEnd] {
        AdEvents& closing = isRewarded ? this->rewarded : interstitial;
        if (isRewarded && watchedToEnd && kind.grantsReward) closing.receivedReward.fire(id, {"coins", 1});
        closing.hidden.fire(id);
      });
    });
    if (!shown) {
      events.displayFailed.fire(id, LocalNetwork::kDisplayFailed);
      return;
    }
    events.displayed.fire(id);
    events.revenuePaid.fire(id, adInfo(id, isRewarded ? "REWARDED" : "INTER", kind, placement));
  });
}

void LocalMediationSdk::createBanner(const std::string& unit, MediationBannerPosition) {
  banners_[unit];
  loadBanner(unit);
}

void LocalMediationSdk::loadBanner(const std::string& unit) {
  BannerUnit& state = banners_[unit];
  const bool filled = LocalNetwork::fills(settings().banner, state.requests);
  network_.later(settings().banner.latencySeconds, [this, unit, filled] {
    BannerUnit& answered = banners_[unit];
    answered.loaded = filled;
    answered.paidThisLoad = false;
    if (filled) {
      this->banner.loaded.fire(unit);
      updateBannerStrip(unit);
    } else {
      this->banner.loadFailed.fire(unit, LocalNetwork::kNoFill);
      network_.later(kBannerRetrySeconds, [this, unit] { loadBanner(unit); });
    }
  });
}

void LocalMediationSdk::showBanner(const std::string& unit) {
  banners_[unit].shown = true;
  updateBannerStrip(unit);
}

void LocalMediationSdk::hideBanner(const std::string& unit) {
  banners_[unit].shown = false;
  updateBannerStrip(unit);
}

void LocalMediationSdk::updateBannerStrip(const std::string& unit) {
  BannerUnit& state = banners_[unit];
  const bool visible = state.shown && state.loaded;
  AdStage::get().setBannerVisible(BannerStrip::Mediation, visible);
  if (!visible || state.paidThisLoad) return;
  state.paidThisLoad = true;  // one impression per load
  network_.later(0, [this, unit] { this->banner.revenuePaid.fire(unit, adInfo(unit, "BANNER", settings().banner, "")); });
}

MediationAdInfo LocalMediationSdk::adInfo(const std::string& unit, const char* format, const AdKindSettings& kind,
                                          const std::string& placement) const {
  return {.adUnitIdentifier = unit, .adFormat = format, .networkName = kind.network, .placement = placement,
          .revenue = kind.revenue};
}

}  // namespace sdk
