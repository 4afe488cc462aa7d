/*
 * Keeps one app-open ad loaded, shows it on request and tells the requesters when it is over.
 * LoadAd delivers to OnAdLoaded, which stores the ad and its load time; ShowAdIfAvailable marks
 * that ad as shownAd_, hooks its events and shows it. Closing or failing clears the marks, starts
 * the next load and runs the waiting actions. SDK callbacks hold the manager weakly, so they do
 * nothing after ResetInstance.
 */
#include "services/AppOpenAdManager.h"

#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "core/UseProfile.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/datetime/time_span.h"
#include "engine/log/log.h"
#include "services/AdEventThread.h"
#include "services/AdRevenue.h"
#include "services/RemoteConfigController.h"

namespace {

// Where the game shows the app-open ad: the name its revenue is reported under.
constexpr const char* kPlacement = "app_open_ads";

std::shared_ptr<AppOpenAdManager>& Slot() {
  static std::shared_ptr<AppOpenAdManager> manager;
  return manager;
}

engine::DateTime LocalNow() { return UnbiasedTime::Instance().Now(); }

AdsController* HubAds() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->adsController.get() : nullptr;
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

std::string AppOpenAdManager::AD_UNIT_ID() { return DeploymentSettings::Get("AppOpenAdUnitId"); }

AppOpenAdManager& AppOpenAdManager::Instance() {
  // Has to be owned by a shared_ptr: LoadAd and ShowAdIfAvailable use weak_from_this, which would
  // be empty for a manager made any other way, and its callbacks would then be ignored.
  if (!Slot()) Slot() = std::make_shared<AppOpenAdManager>();
  return *Slot();
}

void AppOpenAdManager::ResetInstance() {
  Slot() = nullptr;
  IsShowFirstTime = false;
}

AppOpenAdManager::AppOpenAdManager() : cooldownTime(LocalNow() - engine::TimeSpan::fromSeconds(300)) {}

bool AppOpenAdManager::IsAdAvailable() const {
  // Universal time on both sides, so a change of time zone does not alter the age. An ad loaded 3
  // h 59 min ago still counts; at exactly four hours it no longer does.
  return ad && engine::DateTime::utcNow() - loadTime < engine::TimeSpan::fromHours(4);
}

void AppOpenAdManager::ResetCoolDownTime() { cooldownTime = LocalNow() - engine::TimeSpan::fromSeconds(90); }

void AppOpenAdManager::LoadAd(Action actionLoadDone) {
  sdk::MobileAdsSdk::defaultInstance().loadAppOpenAd(
      AD_UNIT_ID(), sdk::ScreenOrientation::Portrait, {},
      AdEventThread::Wrap<std::shared_ptr<sdk::AppOpenAd>, std::optional<sdk::AdError>>(
          [self = weak_from_this(), done = std::move(actionLoadDone)](std::shared_ptr<sdk::AppOpenAd> loaded,
                                                                      std::optional<sdk::AdError> error) {
            if (auto manager = self.lock()) manager->OnAdLoaded(std::move(loaded), std::move(error), done);
          }));
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<sdk::AppOpenAd> loaded, std::optional<sdk::AdError> error,
                                  const Action& actionLoadDone) {
  // A failed load keeps the ad already held and its load time, and does not run actionLoadDone, so
  // nothing may depend on that action running.
  if (error || !loaded) {
    engine::log::info("Failed to load the ad. (reason: {})", error ? error->message : "no ad");
    return;
  }
  ad = std::move(loaded);
  engine::log::info("App open ad loaded");
  loadTime = engine::DateTime::utcNow();
  Run(actionLoadDone);
}

void AppOpenAdManager::ShowAdIfAvailable(Action action) {
  // With app-open ads switched off or ads removed, the caller goes on at once and no load is
  // started.
  if (!RemoteConfigController::GetBoolConfig("is_show_app_open_ads", true) || UseProfile::IsRemoveAds()) {
    Run(action);
    return;
  }
  if (IsAdAvailable() && !isShowingAd) {
    // Asked to show and not opened yet: this request waits on the same ad instead of showing it twice.
    if (shownAd_ == ad) {
      // Only a request with an action has anything to wait for; one without it simply ends here.
      if (action) waitingActions_.push_back(std::move(action));
      return;
    }
    // The cooldown holds back only requests without an action; one that carries an action goes on
    // to show the ad.
    if (!action && cooldownTime > LocalNow()) {
      LoadAd();
      return;
    }
    // Set before the ad is shown, because live() compares against it: an event arriving with this
    // unset would be ignored.
    shownAd_ = ad;
    waitingActions_.clear();
    if (action) waitingActions_.push_back(std::move(action));
    const std::weak_ptr<AppOpenAdManager> self = weak_from_this();
    // Weak, since the ad stores these handlers: a strong pointer to the ad inside them would keep
    // it alive through itself.
    const std::weak_ptr<sdk::AppOpenAd> from = ad;
    // The ad's events count only while it is the one shown by this manager.
    auto live = [self, from]() -> std::shared_ptr<AppOpenAdManager> {
      auto manager = self.lock();
      return manager && manager->IsShown(from.lock()) ? manager : nullptr;
    };
    // The state is cleaned up before the waiting actions run, so an action that asks for another
    // ad finds this one already finished.
    ad->closed.add(AdEventThread::Wrap<>([live] {
      if (auto manager = live()) {
        manager->HandleAdDidDismissFullScreenContent();
        manager->RunWaitingActions();
        if (AdsController* ads = HubAds()) ads->ResetCoolDownTime();
      }
    }));
    ad->failedToPresent.add(AdEventThread::Wrap<const sdk::AdError&>([live](const sdk::AdError& error) {
      if (auto manager = live()) manager->HandleAdFailedToPresentFullScreenContent(error);
    }));
    ad->opened.add(AdEventThread::Wrap<>([live] {
      if (auto manager = live()) manager->HandleAdDidPresentFullScreenContent();
    }));
    ad->impressionRecorded.add(AdEventThread::Wrap<>([live] {
      if (auto manager = live()) manager->HandleAdDidRecordImpression();
    }));
    ad->paid.add(AdEventThread::Wrap<const sdk::AdValue&>([live](const sdk::AdValue& value) {
      if (auto manager = live()) manager->HandlePaidEvent(value);
    }));
    ad->show(kPlacement);
    return;
  }
  // No usable ad, or one is on screen right now: a load is started for later and the caller goes
  // on without waiting for it.
  LoadAd();
  Run(action);
}

// The null test is needed: with no ad shown, a vanished ad would otherwise equal the empty
// shownAd_.
bool AppOpenAdManager::IsShown(const std::shared_ptr<sdk::AppOpenAd>& from) const { return from && from == shownAd_; }

void AppOpenAdManager::RunWaitingActions() {
  // Takes the list out first, so an action that calls ShowAdIfAvailable can add to waitingActions_
  // without disturbing this loop.
  std::vector<Action> actions = std::exchange(waitingActions_, {});
  for (const Action& action : actions) Run(action);
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  engine::log::info("Closed app open ad");
  // A load finished during the show may already have put a newer ad here; only the one just closed
  // is let go.
  if (ad == shownAd_) ad = nullptr;
  // From here on live() rejects further events of this ad, so a repeated close cannot run the
  // ending twice.
  shownAd_ = nullptr;
  isShowingAd = false;
  IsShowFirstTime = true;
  if (AdsController* ads = HubAds()) ads->SetIsCooldownAdmobBanner(true);
  UseProfile::SetLastTimeOpenAds(LocalNow());
  LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const sdk::AdError& error) {
  engine::log::info("App open ad failed to show: {}", error.message);
  if (ad == shownAd_) ad = nullptr;
  // Cleared before the actions run below, so a request made by one of them is not taken for
  // another wait on the failed ad.
  shownAd_ = nullptr;
  isShowingAd = false;
  LoadAd();
  // No ad showed, so the requests waiting on it are over.
  RunWaitingActions();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  engine::log::info("Displayed app open ad");
  isShowingAd = true;
  // Lowered while the ad is on screen and raised again on dismissal; a failed show never reaches
  // this handler's opened event, so that path leaves the flag alone.
  if (AdsController* ads = HubAds()) ads->SetIsCooldownAdmobBanner(false);
}

void AppOpenAdManager::HandleAdDidRecordImpression() { engine::log::info("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const sdk::AdValue& value) { AdRevenue::ReportMobileAds(kPlacement, value); }
