// The ads manager of the hub: interstitials behind a play-time gate in front of almost every
// button, rewarded videos for locked items (falling back to an interstitial), the banner at the
// bottom, the app-open ad on return to the foreground and the revenue reports of every ad.
// Reached through GameController::Instance->adsController. Main thread only: the SDK events are
// brought to it there whatever thread they arrive on.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/scene/component.h"
#include "sdk/ads/mediation_sdk.h"
#include "sdk/ads/mobile_ads_sdk.h"
#include "services/AdEventThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdsController : public engine::Behaviour<AdsController> {
 public:
  using Action = std::function<void()>;

  // Deployment values (deployment.json, entries of the same names); never logged.
  static std::string MaxSdkKey();
  static std::string InterstitialAdUnitId();
  static std::string RewardedAdUnitId();
  static std::string BanerAdUnitId();
  static std::string BANNER_ADMOB_ID();

  // The mobile-ads SDK has reported ready; the foreground hook does nothing before.
  static inline bool isAdmobInitDone = false;
  static inline bool isOpenAdsStart = false;  // no code uses it

  AdsController();

  // Starts both ad SDKs with the user's consent; called once, after the consent flow has answered.
  void Init();

  // The interstitial request of a button. actionIniterClose runs exactly once when the request is
  // done (at once, or when the ad goes away); actionIniterShow runs at once when the play-time gate
  // skips the ad; actionWatchLog is the placement; isInGame puts the one-second ad break in front
  // (the close action then runs only through an ad that was shown). False only with remove-ads.
  bool ShowInterstitial(Action actionIniterClose, Action actionIniterShow, const std::string& actionWatchLog,
                        bool isInGame = false);
  // The rewarded request of a locked item. actionReward runs once when the reward is granted;
  // actionNotLoadedVideo runs once when no ad can be shown; actionClose when the ad goes away.
  // True when a rewarded ad, or the interstitial in its place, was asked to show.
  bool ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                       const std::string& actionType, const std::string& level);
  // The template's click-gated variant; no caller in this game.
  bool ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                             Action actionIniterShow, const std::string& level, bool isInGame);
  bool CanShowInter();

  // Both play-time counters and the app-open cooldown restart; run after every app-open ad closes.
  void ResetCoolDownTime();
  // Until the mediation SDK has answered ready nothing is loaded and nothing loads: every request
  // then runs as with nothing loaded.
  bool IsLoadedInterstitial();
  bool IsLoadedVideoReward();
  void RequestInterstitial();
  void LoadRewardedAd();
  void InitRewardVideo();
  void RefeshCloseAds();

  // Banners: the collapsible banner loads, then the banner in force shows (not in "Loading", not
  // with remove-ads). DestroyBanner hides both.
  void CallInitBannerAdmob();
  void InitBannerAdmob();
  void ShowBanner();
  void DestroyBanner();
  void InitializeBannerMax();
  void LoadBannerAdmob();
  void RefreshAdmobBanner();
  void ShowBannerAdmob();
  void ShowBannerMax();
  void LoadRewardedInterstitialAd();

  // The refresh switch of the collapsible banner; every flip leaves at least
  // "minimum_time_show_collapse" seconds before the next refresh.
  bool IsCooldownAdmobBanner() const { return _isCooldownAdmobBanner; }
  void SetIsCooldownAdmobBanner(bool value);

  // The foreground hook: an app-open ad on return, at most once per "cooldown_app_open_ads".
  void OnAppStateChanged(sdk::AppState state);
  // Mediation revenue of interstitials, rewarded ads and banners.
  void OnAdRevenuePaidEvent(const std::string& unit, const sdk::MediationAdInfo& adInfo);

  // Play-time counters, seconds of scaled game time.
  float countdownAds = 0;        // since the last full-screen ad: the interstitial gate
  float countdownAdsclick = 0;   // the click gate
  float countdownOpenAds = 0;    // no code reads it
  bool isShowingAds = false;     // a full-screen ad of this manager is on screen or has just closed
  bool isVideoDone = false;      // only a log line prints it
  std::string actionWatchVideo;  // placement of the last online rewarded request

  void awake() override;
  void update() override;

 private:
  // A pending rewarded request: its slots and the token that ties them to the ad shown for it.
  struct RewardSlots {
    uint64_t token = 0;
    Action reward, notLoaded, close;
  };

  static void OnMediationInitialized(engine::Ref<AdsController> self);
  static void OnMobileAdsInitialized(engine::Ref<AdsController> self);
  // Wraps an SDK handler: brought to the main thread, dropped once this manager is gone.
  template <class... Args>
  std::function<void(Args...)> Handler(void (AdsController::*method)(Args...)) {
    return AdEventThread::Wrap<Args...>([self = engine::Ref<AdsController>(this), method](Args... args) {
      if (AdsController* ads = self.get()) (ads->*method)(args...);
    });
  }

  bool ShowInterstitialHandle(const std::string& actionWatchLog, Action actionIniterClose, bool isInGame);
  void ShowLoadedInterstitial(const std::string& placement, Action combinedClose, uint64_t rewardToken);
  // An interstitial asked for ended without being shown (load or display failure).
  void EndInterstitialUnshown();
  void InitInterstitial();
  void InitializeRewardedAds();
  // Ends a pending rewarded request with no ad shown: its slots go, its not-loaded action runs once.
  void DropRewardRequest(uint64_t token);
  static void RunAndClear(Action& slot);

  void OnInterstitialLoadedEvent(const std::string& unit);
  void OnInterstitialFailedEvent(const std::string& unit, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& unit, int errorCode);
  void OnInterstitialHiddenEvent(const std::string& unit);
  void MaxSdkCallbacks_OnInterstitialClickedEvent(const std::string& unit);
  void MaxSdkCallbacks_OnInterstitialDisplayedEvent(const std::string& unit);
  void OnRewardedAdLoadedEvent(const std::string& unit);
  void OnRewardedAdFailedEvent(const std::string& unit, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& unit);
  void OnRewardedAdClickedEvent(const std::string& unit);
  void OnRewardedAdDismissedEvent(const std::string& unit);
  void OnRewardedAdReceivedRewardEvent(const std::string& unit, const sdk::MediationReward& reward);
  void OnBannerAdLoadedEvent(const std::string& unit);
  void OnBannerAdLoadFailedEvent(const std::string& unit, int errorCode);
  void OnBannerAdClickedEvent(const std::string& unit);
  void RetryShowBanner();
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const sdk::AdError& error);
  void OnAdPaid(const sdk::AdValue& value);
  void OnRewardedInterstitialLoaded(std::shared_ptr<sdk::RewardedInterstitialAd> ad, std::optional<sdk::AdError> error);
  void InitRegister(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad);
  void OnAdContentclose();
  void CloseAdReward();
  void HandleAdPaidEvent(const sdk::AdValue& value);

  std::string _adUnitIdHigh, _adUnitIdMedium, _adUnitIdLow;
  std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInterstitialAd;
  bool _isInited = false;
  bool mediationReady_ = false, mobileAdsReady_ = false;
  engine::RoutineHandle reloadBannerCoru;
  Action actionInterstitialClose;
  bool _isLoading = false;
  RewardSlots rewardSlots_;
  uint64_t nextRewardToken_ = 0;
  bool interstitialPending_ = false;  // asked to show (or behind its ad break) and not yet gone
  uint64_t fallbackRequest_ = 0;      // set while ShowVideoReward asks for its fallback interstitial
  uint64_t fallbackToken_ = 0;        // the request whose fallback interstitial is on screen
  uint64_t rewardedToken_ = 0;        // the request whose rewarded ad is on screen
  std::shared_ptr<sdk::BannerView> _bannerView;
  bool _isShowAdmobBanner = false;
  sdk::AdRequest bannerHomeLoadRequest;
  engine::DateTime lastRefreshCollapseBanner;
  bool _isCooldownAdmobBanner = false;
  bool _isTryLoadAdmobBanner = false;
  double _cooldownAdmobBannerTimer = 0;
  Action actionRewardInter, actionCloseRewardInter;  // no code sets them
  bool isRewardInter = false;
};
