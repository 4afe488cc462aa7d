/*
 * Plays a mediation SDK's part locally: the game's calls go to the network link, and outcomes come
 * back later as events on the interstitial, rewarded and banner lists. A full-screen unit goes
 * from loading to ready to shown, and showing uses the ad up, so the next one needs a new load. A
 * banner is visible while it is both loaded and asked for. Units report ready only after the
 * initialise answer has come. AdsSettings decides fill, delays, pay and rewards, and AdStage draws
 * what the player sees.
 */
#include "sdk/ads/local_mediation_sdk.h"

#include "sdk/ads/ad_stage.h"
#include "sdk/stand_in.h"

namespace sdk {
namespace {

constexpr float kBannerRetrySeconds = 10;  // the network reloads a banner that found no fill

const AdsSettings& settings() { return AdsSettings::current(); }

// The link gets the unit id through secret, while events hand the game the plain id.
nlohmann::json unitArgs(const std::string& unit) { return {{"unit", secret(unit)}}; }

}  // namespace

MediationSdk& MediationSdk::defaultInstance() {
  return Installed<MediationSdk>::orStandIn(&LocalMediationSdk::instance);
}

void MediationSdk::install(MediationSdk* replacement) { Installed<MediationSdk>::replacement = replacement; }

LocalMediationSdk& LocalMediationSdk::instance() {
  static LocalMediationSdk standIn;
  return standIn;
}

void LocalMediationSdk::setSdkInitializedCallback(std::function<void()> ready) {
  network_.link().call("setSdkInitializedCallback");
  // Read when the initialise answer arrives, so a callback set after initializeSdk but before that
  // answer still runs.
  ready_ = std::move(ready);
}

void LocalMediationSdk::setHasUserConsent(bool consent) {
  network_.link().call("setHasUserConsent", {{"consent", consent}});
  consent_ = consent;
}

void LocalMediationSdk::setSdkKey(const std::string& key) { network_.link().call("setSdkKey", {{"key", secret(key)}}); }

void LocalMediationSdk::initializeSdk() {
  network_.link().call("initializeSdk");
  // The flag is set by the answer, not by the call, so units do not report ready during the delay.
  // Once it is set, further calls bring no new ready callback.
  if (initialised_) return;
  network_.link().answer(
      settings().initialise, "sdkInitialized", nlohmann::json::object(), [this] { initialised_ = true; },
      [this] {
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

void LocalMediationSdk::loadInterstitial(const std::string& unit) {
  network_.link().call("loadInterstitial", unitArgs(unit));
  load(interstitials_[unit], unit, false);
}

void LocalMediationSdk::loadRewardedAd(const std::string& unit) {
  network_.link().call("loadRewardedAd", unitArgs(unit));
  load(rewardeds_[unit], unit, true);
}

void LocalMediationSdk::load(FullScreenUnit& unit, const std::string& id, bool isRewarded) {
  // A load while one is running or an ad is waiting gets no event and does not reach the unit's
  // request count, so it leaves the fill pattern alone.
  if (unit.loading || unit.ready) return;  // one ad per unit, as the network keeps it
  unit.loading = true;
  const AdKindSettings& kind = isRewarded ? settings().rewarded : settings().interstitial;
  const bool filled = LocalNetwork::fills(kind, unit.requests);
  const char* prefix = isRewarded ? "rewarded." : "interstitial.";
  nlohmann::json args = unitArgs(id);
  if (!filled) args["errorCode"] = LocalNetwork::kNoFill;
  // The first callback changes the unit's state and the second tells the game. The first holds a
  // reference to the map entry, so entries must not be erased or moved while an answer is pending.
  network_.link().answer(
      kind.load, std::string(prefix) + (filled ? "loaded" : "loadFailed"), args,
      [&unit, filled] {
        unit.loading = false;
        unit.ready = filled;
      },
      [this, id, isRewarded, filled] {
        AdEvents& events = isRewarded ? this->rewarded : interstitial;
        if (filled)
          events.loaded.fire(id);
        else
          events.loadFailed.fire(id, LocalNetwork::kNoFill);
      });
}

void LocalMediationSdk::showInterstitial(const std::string& unit, const std::string& placement) {
  network_.link().call("showInterstitial", {{"unit", secret(unit)}, {"placement", placement}});
  show(interstitials_[unit], unit, placement, false);
}

void LocalMediationSdk::showRewardedAd(const std::string& unit, const std::string& placement) {
  network_.link().call("showRewardedAd", {{"unit", secret(unit)}, {"placement", placement}});
  show(rewardeds_[unit], unit, placement, true);
}

void LocalMediationSdk::show(FullScreenUnit& unit, const std::string& id, const std::string& placement,
                             bool isRewarded) {
  // Copied, because the callbacks below run after this method has returned and still use it.
  const AdKindSettings kind = isRewarded ? settings().rewarded : settings().interstitial;
  const bool canShow = unit.ready && !kind.displayFails;
  // The ad is used up even when showing fails, so the game must load again before the next show;
  // canShow has to be worked out first.
  unit.ready = false;
  const std::string prefix = isRewarded ? "rewarded." : "interstitial.";
  const LocalNetwork::Link link = network_.link();
  AdEvents& events = isRewarded ? this->rewarded : interstitial;
  if (!canShow) {
    link.later(prefix + "displayFailed", {{"unit", secret(id)}, {"errorCode", LocalNetwork::kDisplayFailed}},
               [&events, id] { events.displayFailed.fire(id, LocalNetwork::kDisplayFailed); });
    return;
  }
  // On the stage a frame later, when the displayed event comes; the network itself closes it.
  link.later(prefix + "displayed", {{"unit", secret(id)}, {"placement", placement}},
             [this, link, &events, id, placement, isRewarded, kind, prefix] {
               const AdStage::FullScreenAd ad{.kind = isRewarded ? "Rewarded video" : "Interstitial",
                                              .placement = placement,
                                              .rewardSeconds = isRewarded ? settings().rewardSeconds : 0};
               // The stage refuses a second ad while one is open. That ends in displayFailed
               // alone: no displayed, revenue or hidden event follows, and the ad is already
               // spent.
               const bool onStage =
                   AdStage::get().showFullScreen(ad, [link, &events, id, isRewarded, kind, prefix](bool watchedToEnd) {
                     // An interstitial has no countdown and reports watchedToEnd as true, hence
                     // the test of isRewarded. With a 3-second countdown, closing at 2 s posts
                     // only hidden, with rewardEarned false; closing at 3.5 s, when grantsReward
                     // is set, posts receivedReward first and then hidden.
                     const bool earned = isRewarded && watchedToEnd && kind.grantsReward;
                     if (earned)
                       link.later(prefix + "receivedReward", {{"unit", secret(id)}}, [&events, id] {
                         events.receivedReward.fire(id, {"coins", 1});
                       });
                     link.later(prefix + "hidden", {{"unit", secret(id)}, {"rewardEarned", earned}},
                                [&events, id] { events.hidden.fire(id); });
                   });
               if (!onStage) {
                 events.displayFailed.fire(id, LocalNetwork::kDisplayFailed);
                 return;
               }
               events.displayed.fire(id);
               const MediationAdInfo info = adInfo(id, isRewarded ? "REWARDED" : "INTER", kind, placement);
               link.later(prefix + "revenuePaid", {{"unit", secret(id)}, {"revenue", info.revenue}},
                          [&events, id, info] { events.revenuePaid.fire(id, info); });
             });
}

void LocalMediationSdk::createBanner(const std::string& unit, MediationBannerPosition) {
  network_.link().call("createBanner", unitArgs(unit));
  banners_[unit];
  loadBanner(unit);
}

void LocalMediationSdk::setBannerBackgroundColor(const std::string& unit, MediationColor color) {
  network_.link().call("setBannerBackgroundColor",
                       {{"unit", secret(unit)}, {"color", {color.r, color.g, color.b, color.a}}});
}

void LocalMediationSdk::setBannerExtraParameter(const std::string& unit, const std::string& key,
                                                const std::string& value) {
  network_.link().call("setBannerExtraParameter", {{"unit", secret(unit)}, {"key", key}, {"value", value}});
}

void LocalMediationSdk::loadBanner(const std::string& unit) {
  BannerUnit& state = banners_[unit];
  const AdKindSettings& kind = settings().banner;
  const bool filled = LocalNetwork::fills(kind, state.requests);
  // A miss calls this method again after 10 seconds, for as long as misses go on. With the default
  // 0.5-second delay, a request at 0 s misses at 0.5 s, the next goes out at 10.5 s and is
  // answered at 11 s.
  network_.link().answer(
      kind.load, filled ? "banner.loaded" : "banner.loadFailed", unitArgs(unit),
      [this, &state, unit, filled] {
        state.loaded = filled;
        // A new load may earn again, so the mark is cleared before updateBannerStrip, which pays
        // at once if the banner is already asked for.
        state.paidThisLoad = false;
        if (filled)
          updateBannerStrip(unit);
        else
          network_.link().answer(
              {.delaySeconds = kBannerRetrySeconds}, "banner.reload", unitArgs(unit),
              [this, unit] { loadBanner(unit); }, nullptr);
      },
      [this, unit, filled] {
        if (filled)
          banner.loaded.fire(unit);
        else
          banner.loadFailed.fire(unit, LocalNetwork::kNoFill);
      });
}

void LocalMediationSdk::showBanner(const std::string& unit) {
  network_.link().call("showBanner", unitArgs(unit));
  banners_[unit].shown = true;
  updateBannerStrip(unit);
}

void LocalMediationSdk::hideBanner(const std::string& unit) {
  network_.link().call("hideBanner", unitArgs(unit));
  banners_[unit].shown = false;
  updateBannerStrip(unit);
}

void LocalMediationSdk::updateBannerStrip(const std::string& unit) {
  BannerUnit& state = banners_[unit];
  // showBanner and a filled load can come in either order; both call this method, and the strip
  // appears on the one that completes the pair.
  const bool visible = state.shown && state.loaded;
  AdStage::get().setBannerVisible(BannerStrip::Mediation, visible);
  if (!visible || state.paidThisLoad) return;
  // Set before the event is posted, so hiding and showing the same load again pays nothing more:
  // at 0.0008 per impression, load, show, hide, show gives 0.0008 in all, until another load
  // fills.
  state.paidThisLoad = true;  // one impression per load
  const MediationAdInfo info = adInfo(unit, "BANNER", settings().banner, "");
  network_.link().later("banner.revenuePaid", {{"unit", secret(unit)}, {"revenue", info.revenue}},
                        [this, unit, info] { banner.revenuePaid.fire(unit, info); });
}

MediationAdInfo LocalMediationSdk::adInfo(const std::string& unit, const char* format, const AdKindSettings& kind,
                                          const std::string& placement) const {
  return {.adUnitIdentifier = unit,
          .adFormat = format,
          .networkName = kind.network,
          .placement = placement,
          .revenue = kind.revenue};
}

}  // namespace sdk
