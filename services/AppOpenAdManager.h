// The app-open ad: one ad of the mobile-ads SDK loaded ahead, kept for up to four hours and shown
// on request (at the end of loading, and on return to the foreground). Every app-open ad that
// closes restarts the interstitial play-time gate. Made on first use, lives for the whole run.
// Main thread only.
#pragma once

#include "engine/datetime/date_time.h"
#include "sdk/ads/mobile_ads_sdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
 public:
  using Action = std::function<void()>;

  // Set when any app-open ad is dismissed; read by the template loading screen.
  static inline bool IsShowFirstTime = false;
  static inline bool IsSceneLoad = true;  // no code reads it
  // The ad unit id, a deployment value ("AppOpenAdUnitId" in deployment.json); never logged.
  static std::string AD_UNIT_ID();

  static AppOpenAdManager& Instance();
  // Tests: the next Instance() is a fresh manager; the old one's pending events are dropped.
  static void ResetInstance();

  // Starts a load (no guard: a later success replaces the held ad); actionLoadDone (may be empty)
  // runs after a successful load.
  void LoadAd(Action actionLoadDone = nullptr);
  // action (may be empty) runs once when this request's ad step is over: at once when no ad shows,
  // or when the ad it shows closes or fails to show.
  void ShowAdIfAvailable(Action action);
  // cooldownTime = the local now minus 90 seconds.
  void ResetCoolDownTime();
  // An ad is held and was loaded less than four hours ago.
  bool IsAdAvailable() const;

  // From the ad's opened event to its closed event.
  bool isShowingAd = false;

  AppOpenAdManager();

 private:
  void OnAdLoaded(std::shared_ptr<sdk::AppOpenAd> loaded, std::optional<sdk::AdError> error,
                  const Action& actionLoadDone);
  bool IsShown(const std::shared_ptr<sdk::AppOpenAd>& from) const;
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const sdk::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const sdk::AdValue& value);
  // The actions of every request that waited on the ad now ending, each once, in order.
  void RunWaitingActions();

  std::shared_ptr<sdk::AppOpenAd> ad;
  engine::DateTime loadTime;                 // universal time
  engine::DateTime cooldownTime;             // local time
  std::shared_ptr<sdk::AppOpenAd> shownAd_;  // asked to show, until it closes or fails
  std::vector<Action> waitingActions_;
};
