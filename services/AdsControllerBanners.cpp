// The banner half of the ads manager: the mediation banner, the collapsible banner on its refresh
// timer, the app-open ad on return to the foreground, the rewarded interstitial and the revenue
// handlers.
#include "core/SceneName.h"
#include "core/UseProfile.h"
#include "core/baselib/Helper.h"
#include "core/baselib/TimeManager.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "services/AdEventThread.h"
#include "services/AdRevenue.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigController.h"

namespace {

sdk::MediationSdk& Mediation() { return sdk::MediationSdk::defaultInstance(); }
sdk::MobileAdsSdk& MobileAds() { return sdk::MobileAdsSdk::defaultInstance(); }

// The app-open stamp and the later comparison both take their time here; mixing in another clock
// would skew the cooldown.
engine::DateTime LocalNow() { return UnbiasedTime::Instance().Now(); }

}  // namespace

// The timer is only ever raised here, whichever way the switch flips: with the default minimum of
// 5, a timer at 2 becomes 5 and one at 12 stays 12.
void AdsController::SetIsCooldownAdmobBanner(bool value) {
  _isCooldownAdmobBanner = value;
  const double minimum = RemoteConfigController::GetFloatConfig("minimum_time_show_collapse", 5);
  if (_cooldownAdmobBannerTimer < minimum) _cooldownAdmobBannerTimer = minimum;
}

// ---- The collapsible banner ----

void AdsController::CallInitBannerAdmob() {
  LoadBannerAdmob();
  // The load ends later, so this shows the banner _isShowAdmobBanner selects at this moment;
  // OnBannerAdLoaded chooses again once the view has content.
  ShowBanner();
}

void AdsController::InitBannerAdmob() { CallInitBannerAdmob(); }

void AdsController::LoadBannerAdmob() {
  sdk::MobileAdsSdk& mobile = MobileAds();
  const sdk::AdSize size = mobile.anchoredAdaptiveBannerSize(engine::Screen::width());
  if (_bannerView) _bannerView->destroy();
  _bannerView = mobile.createBannerView(BANNER_ADMOB_ID(), size, sdk::AdPosition::Bottom);
  if (!_bannerView) {
    engine::log::error("Ads: the mobile-ads SDK made no banner view; the mediation banner stays in force");
    return;
  }
  // The new view stays hidden until ShowBannerAdmob reveals it, so it does not cover the mediation
  // banner while its load is pending.
  _bannerView->hide();
  // The request is a member because RefreshAdmobBanner sends it again; clearing it first drops the
  // extras of the previous load.
  bannerHomeLoadRequest = {};
  lastRefreshCollapseBanner = LocalNow();
  SetIsCooldownAdmobBanner(true);
  bannerHomeLoadRequest.extras["collapsible"] = "bottom";
  // The view's handlers are in place before its load starts; those of a replaced view drop out.
  const std::weak_ptr<sdk::BannerView> view = _bannerView;
  const engine::Ref<AdsController> self(this);
  // Gives the manager only while it is alive and this view is still the one it holds, otherwise
  // null. The view is captured weakly because its own handlers store this lambda, and a shared
  // pointer there would keep the view alive forever.
  auto current = [self, view]() -> AdsController* {
    AdsController* ads = self.get();
    const auto live = view.lock();
    return ads && live && ads->_bannerView == live ? ads : nullptr;
  };
  _bannerView->loaded.add(AdEventThread::Wrap<>([current] {
    if (AdsController* ads = current()) ads->OnBannerAdLoaded();
  }));
  _bannerView->paid.add(AdEventThread::Wrap<const sdk::AdValue&>([current](const sdk::AdValue& value) {
    if (AdsController* ads = current()) ads->OnAdPaid(value);
  }));
  _bannerView->loadFailed.add(AdEventThread::Wrap<const sdk::AdError&>([current](const sdk::AdError& error) {
    if (AdsController* ads = current()) ads->OnBannerAdLoadFailed(error);
  }));
  // Set before loadAd, so that a loaded event arriving early cannot have its reset overwritten.
  _isTryLoadAdmobBanner = true;
  _bannerView->loadAd(bannerHomeLoadRequest);
}

// The remote switch is read again after each load. When it is off, ShowBanner picks the mediation
// banner even though this view has loaded.
void AdsController::OnBannerAdLoaded() {
  _isTryLoadAdmobBanner = false;
  _isShowAdmobBanner = RemoteConfigController::GetBoolConfig("enable_admob_banner", true);
  ShowBanner();
}

// _isShowAdmobBanner is left as it was, so a failed load does not change which banner is in force.
void AdsController::OnBannerAdLoadFailed(const sdk::AdError& /*error*/) { _isTryLoadAdmobBanner = true; }

void AdsController::OnAdPaid(const sdk::AdValue& value) { AdRevenue::ReportCollapsibleBanner(value); }

// Reloads the existing view with the saved request, so the collapsible extra is sent again and the
// handlers are not added twice.
void AdsController::RefreshAdmobBanner() {
  if (!_bannerView) return;
  _isTryLoadAdmobBanner = true;
  _bannerView->loadAd(bannerHomeLoadRequest);
}

// ---- Which banner shows ----

void AdsController::ShowBanner() {
  // Returning here hides nothing: a banner already on screen stays until DestroyBanner is called.
  if (engine::Engine::current().scenes().activeSceneName() == SceneName::LOADING_SCENE || UseProfile::IsRemoveAds())
    return;
  if (_isShowAdmobBanner)
    ShowBannerAdmob();
  else
    ShowBannerMax();
}

void AdsController::ShowBannerAdmob() {
  engine::log::info("ShowBannerAdmob============");
  // The mediation banner goes first because both sit at the bottom of the screen and would
  // overlap.
  Mediation().hideBanner(BanerAdUnitId());
  if (_bannerView) _bannerView->show();
}

void AdsController::ShowBannerMax() {
  engine::log::info("ShowBannerMax============");
  Mediation().showBanner(BanerAdUnitId());
}

// Both banners are hidden, not released: the view and its handlers stay, so a later ShowBanner
// needs no new load.
void AdsController::DestroyBanner() {
  engine::log::info("destroy banner");
  Mediation().hideBanner(BanerAdUnitId());
  if (_bannerView) _bannerView->hide();
}

// ---- The mediation banner ----

void AdsController::InitializeBannerMax() {
  // Handlers are added before createBanner so that no early event is missed. Run this once: a
  // second call would add them again and report the same revenue twice.
  sdk::MediationSdk& mediation = Mediation();
  mediation.banner.loaded.add(Handler(&AdsController::OnBannerAdLoadedEvent));
  mediation.banner.loadFailed.add(Handler(&AdsController::OnBannerAdLoadFailedEvent));
  mediation.banner.clicked.add(Handler(&AdsController::OnBannerAdClickedEvent));
  mediation.banner.revenuePaid.add(Handler(&AdsController::OnAdRevenuePaidEvent));
  const std::string unit = BanerAdUnitId();
  mediation.createBanner(unit, sdk::MediationBannerPosition::BottomCenter);
  mediation.setBannerBackgroundColor(unit, {0, 0, 0, 0});
  mediation.setBannerExtraParameter(unit, "adaptive_banner", "true");
  ShowBanner();
}

void AdsController::OnBannerAdLoadedEvent(const std::string& /*unit*/) {
  engine::log::info("Request success");
  // A successful load cancels the pending retry, and the handle is emptied so that a later failure
  // does not stop a finished routine.
  if (reloadBannerCoru) {
    stopRoutine(reloadBannerCoru);
    reloadBannerCoru = {};
  }
}

void AdsController::OnBannerAdClickedEvent(const std::string& /*unit*/) { engine::log::info("Click Baner !!!"); }

// Keeps at most one retry waiting, since each failure restarts the 0.3 second delay: failures at 0
// and 0.2 seconds lead to a single retry at 0.5.
void AdsController::OnBannerAdLoadFailedEvent(const std::string& /*unit*/, int /*errorCode*/) {
  if (reloadBannerCoru) stopRoutine(reloadBannerCoru);
  reloadBannerCoru = startRoutine(Helper::StartAction(
      [self = engine::Ref<AdsController>(this)] {
        if (AdsController* ads = self.get()) ads->RetryShowBanner();
      },
      0.3f));
}

void AdsController::RetryShowBanner() {
  // The routine is ending by itself, so its handle is dropped before ShowBanner can lead to
  // another failure and a new retry.
  reloadBannerCoru = {};
  ShowBanner();
}

// ---- The app-open ad on return to the foreground ----

void AdsController::OnAppStateChanged(sdk::AppState state) {
  if (!isAdmobInitDone) return;
  if (state != sdk::AppState::Foreground ||
      engine::Engine::current().scenes().activeSceneName() == SceneName::LOADING_SCENE)
    return;
  const int64_t seconds = TimeManager::CaculateTime(UseProfile::LastTimeOpenAds(), LocalNow());
  // The comparison is strict: with the default of 60, a return after 60 seconds is too early and
  // one after 61 passes. isShowingAds keeps an app-open ad from following a full-screen ad that
  // took the player out of the game.
  if (RemoteConfigController::GetFloatConfig("cooldown_app_open_ads", 60) < static_cast<float>(seconds) &&
      !isShowingAds) {
    AppOpenAdManager::Instance().ShowAdIfAvailable(nullptr);
    // The cooldown restarts once the ad has been asked for, without checking whether one appeared.
    UseProfile::SetLastTimeOpenAds(LocalNow());
  }
}

// ---- The rewarded interstitial (loaded, never shown) ----

void AdsController::LoadRewardedInterstitialAd() {
  // One ad is held at a time, so the old one is destroyed before the next is requested.
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd = nullptr;
  }
  engine::log::info("Loading the rewarded interstitial ad.");
  MobileAds().loadRewardedInterstitialAd(
      _adUnitIdLow, {},
      AdEventThread::Wrap<std::shared_ptr<sdk::RewardedInterstitialAd>, std::optional<sdk::AdError>>(
          [self = engine::Ref<AdsController>(this)](std::shared_ptr<sdk::RewardedInterstitialAd> ad,
                                                    std::optional<sdk::AdError> error) {
            if (AdsController* ads = self.get()) ads->OnRewardedInterstitialLoaded(std::move(ad), error);
          }));
}

void AdsController::OnRewardedInterstitialLoaded(std::shared_ptr<sdk::RewardedInterstitialAd> ad,
                                                 std::optional<sdk::AdError> error) {
  // A missing ad or an error alone counts as failure. The held pointer then stays null, and no new
  // load is started from here.
  if (!ad || error) {
    engine::log::error("rewarded interstitial ad failed to load an ad with error : {}", error ? error->message : "");
    return;
  }
  engine::log::info("Rewarded interstitial ad loaded with response : {}", ad->responseInfo());
  rewardedInterstitialAd = ad;
  InitRegister(ad);
}

// Every load delivers a new ad object, so the handlers have to be attached to each one.
void AdsController::InitRegister(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad) {
  ad->closed.add(Handler(&AdsController::OnAdContentclose));
  ad->paid.add(Handler(&AdsController::HandleAdPaidEvent));
}

void AdsController::OnAdContentclose() {
  engine::log::info("=======close");
  // The method is found by this string, so renaming CloseAdReward means changing it here too.
  invoke("CloseAdReward", 0.1f);
  if (actionCloseRewardInter) actionCloseRewardInter();
  // Destroys the ad that has just closed and requests its replacement.
  LoadRewardedInterstitialAd();
}

// Runs 0.1 seconds after the close; the flag is reset whether or not an action ran.
void AdsController::CloseAdReward() {
  if (isRewardInter && actionRewardInter) RunAndClear(actionRewardInter);
  isRewardInter = false;
}

void AdsController::HandleAdPaidEvent(const sdk::AdValue& value) { AdRevenue::ReportMobileAds("reward_inter", value); }

// The report is built from adInfo alone, which lets several ad formats share this handler.
void AdsController::OnAdRevenuePaidEvent(const std::string& /*unit*/, const sdk::MediationAdInfo& adInfo) {
  AdRevenue::ReportMediation(adInfo);
}
