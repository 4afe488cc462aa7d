/*
 * Takes interstitial and rewarded requests from the moment a button asks until an SDK event ends
 * them, and decides which stored action runs then. Init starts both ad SDKs, and their ready
 * callbacks register the handlers and begin the first loads. A request for an interstitial is
 * measured against counters that update() advances; one that goes ahead leaves its actions in
 * member slots, which the hidden or failure events empty. Rewarded requests also carry a token, so
 * an ad ends only the request it was shown for. Handlers already on the main thread run at once,
 * possibly inside the SDK's show call, so the slots are filled before that call.
 */
#include "services/AdsController.h"

#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "core/SceneName.h"
#include "core/UseProfile.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "services/AdBreak.h"
#include "services/AdRevenue.h"
#include "services/AdsServices.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigController.h"

#include <utility>

namespace {

// Both gates, for ordinary requests and for clicks, read this one setting; the value is compared
// with seconds of game time.
constexpr const char* kGateKey = "delay_show_initi_ads_2";
constexpr float kGateDefault = 75;

sdk::MediationSdk& Mediation() { return sdk::MediationSdk::defaultInstance(); }
sdk::MobileAdsSdk& MobileAds() { return sdk::MobileAdsSdk::defaultInstance(); }

void LogGate(float countdown) { engine::log::info("show inter ========{}", countdown); }

}  // namespace

std::string AdsController::MaxSdkKey() { return DeploymentSettings::Get("MaxSdkKey"); }
std::string AdsController::InterstitialAdUnitId() { return DeploymentSettings::Get("InterstitialAdUnitId"); }
std::string AdsController::RewardedAdUnitId() { return DeploymentSettings::Get("RewardedAdUnitId"); }
std::string AdsController::BanerAdUnitId() { return DeploymentSettings::Get("BanerAdUnitId"); }
std::string AdsController::BANNER_ADMOB_ID() { return DeploymentSettings::Get("BANNER_ADMOB_ID"); }

// These three ids are read once and kept, while the getters above look their value up on each
// call.
AdsController::AdsController()
    : _adUnitIdHigh(DeploymentSettings::Get("RewardedInterstitialAdUnitIdHigh")),
      _adUnitIdMedium(DeploymentSettings::Get("RewardedInterstitialAdUnitIdMedium")),
      _adUnitIdLow(DeploymentSettings::Get("RewardedInterstitialAdUnitIdLow")) {}

void AdsController::awake() {
  // Has to come before Init hands wrapped callbacks to the SDKs: the wrapper compares thread ids
  // to choose between running a handler at once and posting it.
  AdEventThread::BindToThisThread();
  // invoke() finds its target by these names, so a renamed entry must change here and at its
  // invoke() call together.
  registerInvokable("RequestInterstitial", [this] { RequestInterstitial(); });
  registerInvokable("LoadRewardedAd", [this] { LoadRewardedAd(); });
  registerInvokable("RefeshCloseAds", [this] { RefeshCloseAds(); });
  registerInvokable("CloseAdReward", [this] { CloseAdReward(); });
}

// The action leaves the slot before it runs. It may therefore start a new request that fills the
// same slot without that being wiped afterwards, and a second event finds the slot empty. The
// explicit nullptr is needed because a moved-from std::function has no specified content.
void AdsController::RunAndClear(Action& slot) {
  Action action = std::move(slot);
  slot = nullptr;
  if (action) action();
}

// ---- Start ----

void AdsController::Init() {
  countdownAds = 0;
  // The click gate starts open: 1000 is far above the default of 75, so the first click request
  // need not wait. The ordinary gate starts at 0 and has to be played through.
  countdownAdsclick = 1000;
  const bool consent = AdsServices::UserConsent();
  // The callbacks hold this reference instead of a bare pointer, because an SDK may answer after
  // the manager is gone; get() then gives null and the answer is dropped.
  const engine::Ref<AdsController> self(this);
  sdk::MediationSdk& mediation = Mediation();
  // Callback, consent and key are all set before initializeSdk, so the SDK starts with the user's
  // choice and has someone to report to.
  mediation.setSdkInitializedCallback(AdEventThread::Wrap<>([self] { OnMediationInitialized(self); }));
  mediation.setHasUserConsent(consent);
  mediation.setSdkKey(MaxSdkKey());
  mediation.initializeSdk();
  _isInited = true;
  engine::log::info("Ads: starting the ad SDKs");
  sdk::MobileAdsSdk& mobile = MobileAds();
  mobile.setUserConsent(consent);
  mobile.initialize(AdEventThread::Wrap<>([self] { OnMobileAdsInitialized(self); }));
}

void AdsController::OnMediationInitialized(engine::Ref<AdsController> self) {
  AdsController* ads = self.get();
  // A ready callback that comes twice would register every handler twice.
  if (!ads || std::exchange(ads->mediationReady_, true)) return;
  engine::log::info("Ads: mediation SDK ready");
  ads->InitInterstitial();
  ads->InitializeRewardedAds();
  ads->InitializeBannerMax();
}

void AdsController::OnMobileAdsInitialized(engine::Ref<AdsController> self) {
  AdsController* ads = self.get();
  if (!ads || std::exchange(ads->mobileAdsReady_, true)) return;
  engine::log::info("Ads: mobile-ads SDK ready");
  // Nothing here waits for the app-open ad, hence the empty action.
  AppOpenAdManager::Instance().LoadAd([] {});
  MobileAds().appStateChanged.add(ads->Handler(&AdsController::OnAppStateChanged));
  isAdmobInitDone = true;
  ads->LoadRewardedInterstitialAd();
}

// ---- Interstitials ----

void AdsController::InitInterstitial() {
  // Every handler, revenue included, is in place before the first load starts.
  sdk::MediationSdk::AdEvents& events = Mediation().interstitial;
  events.loaded.add(Handler(&AdsController::OnInterstitialLoadedEvent));
  events.loadFailed.add(Handler(&AdsController::OnInterstitialFailedEvent));
  events.displayFailed.add(Handler(&AdsController::InterstitialFailedToDisplayEvent));
  events.hidden.add(Handler(&AdsController::OnInterstitialHiddenEvent));
  events.clicked.add(Handler(&AdsController::MaxSdkCallbacks_OnInterstitialClickedEvent));
  events.displayed.add(Handler(&AdsController::MaxSdkCallbacks_OnInterstitialDisplayedEvent));
  events.revenuePaid.add(Handler(&AdsController::OnAdRevenuePaidEvent));
  RequestInterstitial();
}

void AdsController::RequestInterstitial() {
  // Nothing loads before the SDK has answered ready: its handlers are not registered until then.
  if (_isLoading || !mediationReady_) return;
  // Starts at most one load at a time, so callers may ask freely, for example after each missed
  // show.
  Mediation().loadInterstitial(InterstitialAdUnitId());
  if (auto* analytics = AdsServices::Analytics()) analytics->LogInterLoad();
  _isLoading = true;
}

bool AdsController::IsLoadedInterstitial() {
  return mediationReady_ && Mediation().isInterstitialReady(InterstitialAdUnitId());
}

// With the default gate of 75, a counter of 80 goes on to the ad, while 40 (or exactly 75) skips
// it and runs the show action, then the close action unless the request is in-game. True does not
// mean an ad appeared, since the answer of ShowInterstitialHandle is not passed on.
bool AdsController::ShowInterstitial(Action actionIniterClose, Action actionIniterShow,
                                     const std::string& actionWatchLog, bool isInGame) {
  LogGate(countdownAds);
  if (UseProfile::IsRemoveAds()) {
    LogGate(countdownAds);
    if (actionIniterClose && !isInGame) actionIniterClose();
    return false;
  }
  if (countdownAds > RemoteConfigController::GetFloatConfig(kGateKey, kGateDefault)) {
    LogGate(countdownAds);
    ShowInterstitialHandle(actionWatchLog, std::move(actionIniterClose), isInGame);
    return true;
  }
  if (actionIniterShow) actionIniterShow();
  if (actionIniterClose && !isInGame) actionIniterClose();
  return true;
}

bool AdsController::ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog,
                                          Action actionIniterClose, Action /*actionIniterShow*/,
                                          const std::string& /*level*/, bool isInGame) {
  if (UseProfile::IsRemoveAds()) {
    if (actionIniterClose && !isInGame) actionIniterClose();
    return false;
  }
  // isShowImmediatly passes the gate whatever the counter says, but not the remove-ads check
  // above, and an ad must still be loaded.
  if (countdownAdsclick > RemoteConfigController::GetFloatConfig(kGateKey, kGateDefault) || isShowImmediatly) {
    engine::log::info("show inter click ========");
    ShowInterstitialHandle(actionWatchLog, std::move(actionIniterClose), isInGame);
  } else if (actionIniterClose && !isInGame) {
    actionIniterClose();
  }
  return true;
}

bool AdsController::CanShowInter() {
  // A separate setting, with a default of 30 seconds on the click counter. This is a pure check:
  // unlike IsLoadedVideoReward it starts no load.
  return countdownAdsclick > RemoteConfigController::GetFloatConfig("delay_show_gift_ingame_2", 30) &&
         IsLoadedInterstitial();
}

bool AdsController::ShowInterstitialHandle(const std::string& actionWatchLog, Action actionIniterClose, bool isInGame) {
  // The banner refresh comes back with the button's step, even when this manager is gone by then.
  Action combinedClose = [close = std::move(actionIniterClose), self = engine::Ref<AdsController>(this)] {
    if (close) close();
    if (AdsController* ads = self.get()) ads->SetIsCooldownAdmobBanner(true);
  };
  // One interstitial at a time: while one is on screen (or its ad break is open) a second request
  // is treated as nothing loaded, so neither close action is lost.
  if (interstitialPending_ || !IsLoadedInterstitial()) {
    if (!isInGame) combinedClose();
    // Prepares an ad for a later request; it does nothing when a load is running or a loaded ad is
    // waiting.
    RequestInterstitial();
    return false;
  }
  isShowingAds = true;
  // Set before the ad break opens, so a request made during that second is already turned away.
  interstitialPending_ = true;
  // Copied now because ShowVideoReward resets fallbackRequest_ as soon as this call returns, while
  // the ad break shows its ad later. It is 0 for an ordinary request.
  const uint64_t token = fallbackRequest_;
  if (isInGame) {
    engine::log::info("show inter ======");
    // Without the popup's template the ad is shown directly below. The lambda takes a copy of
    // combinedClose, so the original is still whole for that path.
    if (AdBreak* adBreak = AdBreak::Setup()) {
      adBreak->Show([self = engine::Ref<AdsController>(this), actionWatchLog, combinedClose, token] {
        if (AdsController* ads = self.get()) ads->ShowLoadedInterstitial(actionWatchLog, combinedClose, token);
      });
      return true;
    }
  }
  ShowLoadedInterstitial(actionWatchLog, std::move(combinedClose), token);
  return true;
}

void AdsController::ShowLoadedInterstitial(const std::string& placement, Action combinedClose, uint64_t rewardToken) {
  // The close action and token are stored first, because a display failure reported inside
  // showInterstitial must find them.
  actionInterstitialClose = std::move(combinedClose);
  fallbackToken_ = rewardToken;
  // Holds the collapsible banner's refresh until combinedClose switches it on again.
  SetIsCooldownAdmobBanner(false);
  Mediation().showInterstitial(InterstitialAdUnitId(), placement);
  // Only the click counter restarts here; countdownAds restarts when the ad is hidden.
  countdownAdsclick = 0;
  if (auto* analytics = AdsServices::Analytics()) analytics->LogInterShow(placement);
  UseProfile::SetNumberOfAdsInDay(UseProfile::NumberOfAdsInDay() + 1);
  UseProfile::NumberOfAdsInPlay += 1;
}

// The flag stays true while a loaded ad waits to be shown, which keeps RequestInterstitial from
// loading over it. The displayed, clicked, hidden and failure events clear it.
void AdsController::OnInterstitialLoadedEvent(const std::string& /*unit*/) { _isLoading = true; }

void AdsController::OnInterstitialFailedEvent(const std::string& /*unit*/, int /*errorCode*/) {
  _isLoading = false;
  EndInterstitialUnshown();
  // The retry waits, so a load that keeps failing does not call itself in a tight loop.
  invoke("RequestInterstitial", 3);
}

void AdsController::InterstitialFailedToDisplayEvent(const std::string& /*unit*/, int /*errorCode*/) {
  _isLoading = false;
  EndInterstitialUnshown();
  RequestInterstitial();
}

// A load failure with no show request pending finds an empty action and token 0, so nothing runs.
// Otherwise the close action goes first; if it starts a new rewarded request, the old token no
// longer matches and DropRewardRequest leaves the new one alone.
void AdsController::EndInterstitialUnshown() {
  interstitialPending_ = false;
  const uint64_t token = std::exchange(fallbackToken_, 0);
  RunAndClear(actionInterstitialClose);
  if (token) DropRewardRequest(token);
}

void AdsController::MaxSdkCallbacks_OnInterstitialDisplayedEvent(const std::string& /*unit*/) {
  engine::log::info("InterstitialAdOpenedEvent");
  _isLoading = false;
  // Stops game time, and with it the play-time counters, until the hidden event sets the scale
  // back to 1.
  engine::Time::setTimeScale(0);
}

void AdsController::MaxSdkCallbacks_OnInterstitialClickedEvent(const std::string& /*unit*/) {
  if (auto* analytics = AdsServices::Analytics()) analytics->LogInterClick();
  _isLoading = false;
}

void AdsController::OnInterstitialHiddenEvent(const std::string& /*unit*/) {
  // Both flags are cleared before any action runs, so an action may itself request the next
  // interstitial.
  _isLoading = false;
  interstitialPending_ = false;
  engine::log::info("InterstitialAdClosedEvent");
  engine::Time::setTimeScale(1);
  // Only the rewarded request this interstitial stood in for gets its reward from it.
  const uint64_t token = std::exchange(fallbackToken_, 0);
  if (token && token == rewardSlots_.token) {
    // The slots are emptied before the calls, so a rewarded request made by one of these actions
    // is kept. For a fallback interstitial, closing it is what grants the reward.
    RewardSlots slots = std::exchange(rewardSlots_, {});
    if (slots.reward) slots.reward();
    if (slots.close) slots.close();
  }
  RunAndClear(actionInterstitialClose);
  // Reset after the actions, so both gates measure from the end of this ad.
  countdownAds = 0;
  countdownAdsclick = 0;
  RequestInterstitial();
  // isShowingAds outlives the ad by this delay, so code that reads it can still tell that an ad
  // has just closed.
  invoke("RefeshCloseAds", 1);
}

void AdsController::RefeshCloseAds() { isShowingAds = false; }

// ---- Rewarded ads ----

void AdsController::InitRewardVideo() { InitializeRewardedAds(); }

// After this first load the events keep the supply going: dismissal and display failure reload at
// once, a failed load after a delay.
void AdsController::InitializeRewardedAds() {
  sdk::MediationSdk::AdEvents& events = Mediation().rewarded;
  events.loaded.add(Handler(&AdsController::OnRewardedAdLoadedEvent));
  events.loadFailed.add(Handler(&AdsController::OnRewardedAdFailedEvent));
  events.displayFailed.add(Handler(&AdsController::OnRewardedAdFailedToDisplayEvent));
  events.displayed.add(Handler(&AdsController::OnRewardedAdDisplayedEvent));
  events.clicked.add(Handler(&AdsController::OnRewardedAdClickedEvent));
  events.hidden.add(Handler(&AdsController::OnRewardedAdDismissedEvent));
  events.receivedReward.add(Handler(&AdsController::OnRewardedAdReceivedRewardEvent));
  events.revenuePaid.add(Handler(&AdsController::OnAdRevenuePaidEvent));
  LoadRewardedAd();
}

void AdsController::LoadRewardedAd() {
  if (mediationReady_) Mediation().loadRewardedAd(RewardedAdUnitId());
}

// Not a pure check: a miss also asks for an interstitial, which ShowVideoReward can use as its
// fallback.
bool AdsController::IsLoadedVideoReward() {
  const bool ready = mediationReady_ && Mediation().isRewardedAdReady(RewardedAdUnitId());
  // The fallback needs an interstitial; rewarded ads reload through their own events.
  if (!ready) RequestInterstitial();
  return ready;
}

bool AdsController::ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                                    const std::string& actionType, const std::string& level) {
  auto* analytics = AdsServices::Analytics();
  if (!AdsServices::NetworkReachable()) {
    if (actionNotLoadedVideo) actionNotLoadedVideo();
    if (analytics) analytics->LogWatchVideo(actionType, true, false, level);
    return false;
  }
  actionWatchVideo = actionType;
  if (analytics) analytics->LogRequestVideoReward(actionType);
  // Tokens start at 1, which leaves 0 free to mean that no request is tied to an ad.
  const RewardSlots slots{++nextRewardToken_, std::move(actionReward), std::move(actionNotLoadedVideo),
                          std::move(actionClose)};
  if (IsLoadedVideoReward()) {
    countdownAds = 0;
    countdownAdsclick = 0;
    isShowingAds = true;
    // Slots and token are in place before the show call, for events that arrive during it.
    rewardSlots_ = slots;
    rewardedToken_ = slots.token;
    Mediation().showRewardedAd(RewardedAdUnitId(), actionType);
    if (analytics) {
      analytics->LogWatchVideo(actionType, true, true, level);
      analytics->LogVideoRewardShow(actionWatchVideo);
    }
    return true;
  }
  if (IsLoadedInterstitial()) {
    rewardSlots_ = slots;
    // Set only around this call, so that ShowInterstitialHandle ties the interstitial to this
    // request. The fallback still passes the play-time gate and the remove-ads check.
    fallbackRequest_ = slots.token;
    ShowInterstitial([] {}, nullptr, "other", false);
    fallbackRequest_ = 0;
    if (analytics) analytics->LogWatchVideo(actionType, true, true, level);
    engine::log::info("ShowInterstitial !!!");
    countdownAds = 0;
    countdownAdsclick = 0;
    // Gate closed, remove-ads, or the ad went meanwhile: no ad stands for this request.
    if (fallbackToken_ != slots.token) {
      // Say the token is 7 and the gate is closed: fallbackToken_ is still 0, so the not-loaded
      // action runs and the answer is false. If a display failure inside the call has already
      // dropped request 7, its slots are gone and this second drop does nothing.
      DropRewardRequest(slots.token);
      return false;
    }
    return true;
  }
  engine::log::info("No ads !!!");
  if (slots.notLoaded) slots.notLoaded();
  if (analytics) analytics->LogWatchVideo(actionType, false, true, level);
  return false;
}

// Acts only while the slots still belong to this token, so a late failure of request 4 cannot end
// request 5. Emptying them first makes the not-loaded action run once.
void AdsController::DropRewardRequest(uint64_t token) {
  if (!token || rewardSlots_.token != token) return;
  RewardSlots slots = std::exchange(rewardSlots_, {});
  if (slots.notLoaded) slots.notLoaded();
}

void AdsController::OnRewardedAdLoadedEvent(const std::string& /*unit*/) {}

void AdsController::OnRewardedAdFailedEvent(const std::string& /*unit*/, int errorCode) {
  engine::log::info("Rewarded ad failed to load with error code: {}", errorCode);
  invoke("LoadRewardedAd", 15);
  // Before the first online rewarded request there is no placement to report the failure under.
  if (actionWatchVideo.empty()) return;
  if (auto* analytics = AdsServices::Analytics())
    analytics->LogVideoRewardLoadFail(actionWatchVideo, std::to_string(errorCode));
}

void AdsController::OnRewardedAdFailedToDisplayEvent(const std::string& /*unit*/, int errorCode) {
  engine::log::info("Rewarded ad failed to display with error code: {}", errorCode);
  isVideoDone = false;
  // The token is taken out first, so a later event of the same ad finds 0 and touches no request.
  DropRewardRequest(std::exchange(rewardedToken_, 0));
  LoadRewardedAd();
}

void AdsController::OnRewardedAdDisplayedEvent(const std::string& /*unit*/) {
  engine::log::info("Rewarded ad displayed {}", isVideoDone ? "True" : "False");
  isVideoDone = false;
}

void AdsController::OnRewardedAdClickedEvent(const std::string& /*unit*/) {
  engine::log::info("Rewarded ad clicked");
  isVideoDone = true;
  if (auto* analytics = AdsServices::Analytics()) analytics->LogClickToVideoReward(actionWatchVideo);
}

void AdsController::OnRewardedAdReceivedRewardEvent(const std::string& /*unit*/,
                                                    const sdk::MediationReward& /*reward*/) {
  engine::log::info("Rewarded ad received reward");
  isVideoDone = true;
  // Only the reward slot is emptied; the token and close action stay for the dismissed event. A
  // repeated reward event finds the slot empty and grants nothing.
  if (rewardedToken_ && rewardedToken_ == rewardSlots_.token) RunAndClear(rewardSlots_.reward);
  countdownAds = 0;
  countdownAdsclick = 0;
  if (auto* analytics = AdsServices::Analytics()) analytics->LogVideoRewardShowDone(actionWatchVideo);
}

void AdsController::OnRewardedAdDismissedEvent(const std::string& /*unit*/) {
  engine::log::info("Rewarded ad dismissed");
  // A reward not granted by now is not granted.
  if (const uint64_t token = std::exchange(rewardedToken_, 0); token && token == rewardSlots_.token) {
    // Dropping the whole set also discards an ungranted reward, and only the close action runs.
    RewardSlots slots = std::exchange(rewardSlots_, {});
    if (slots.close) slots.close();
  }
  LoadRewardedAd();
}

// ---- Play-time counters ----

void AdsController::update() {
  // The refresh timer counts real time: it runs on while an ad holds game time still.
  if ((_isShowAdmobBanner || _isTryLoadAdmobBanner) && _isCooldownAdmobBanner) {
    _cooldownAdmobBannerTimer -= engine::Time::unscaledDeltaTime();
    if (_cooldownAdmobBannerTimer <= 0) {
      RefreshAdmobBanner();
      // Set after the refresh, so this full interval replaces whatever the refresh left in the
      // timer.
      _cooldownAdmobBannerTimer = RemoteConfigController::GetFloatConfig("cooldown_admob_refresh", 45);
    }
  }
  // Scaled time: the counters stand still while an interstitial holds the time scale at 0, so time
  // spent watching it does not open the gates.
  const float delta = engine::Time::deltaTime();
  countdownAds += delta;
  countdownAdsclick += delta;
  countdownOpenAds += delta;
}

void AdsController::ResetCoolDownTime() {
  countdownAdsclick = 0;
  countdownAds = 0;
  AppOpenAdManager::Instance().ResetCoolDownTime();
}
