/*
 * Free functions that look up their manager on each call, so they can be used while the managers
 * are absent. Without an ads controller the close or not-loaded callback runs at once, if there is
 * one, so the caller's flow goes on.
 */
#include "game/AdRequests.h"

#include "core/GameController.h"
#include "game/GameManager.h"

namespace {

AdsController* Ads() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->adsController.get() : nullptr;
}

}  // namespace

void PlayClick() {
  if (GameManager* manager = GameManager::Instance())
    if (MusicManager* music = manager->musicManager.get()) music->PlayBtnClick();
}

void RequestInterstitial(std::function<void()> close, const std::string& placement) {
  if (AdsController* ads = Ads()) {
    ads->ShowInterstitial(std::move(close), nullptr, placement, false);
  } else if (close) {
    close();
  }
}

void RequestVideoReward(std::function<void()> reward, std::function<void()> notLoaded, const std::string& placement) {
  if (AdsController* ads = Ads()) {
    ads->ShowVideoReward(std::move(reward), std::move(notLoaded), nullptr, placement, "");
  } else if (notLoaded) {
    notLoaded();
  }
}

bool TakeRewardedTap() {
  GameManager* manager = GameManager::Instance();
  // A missing manager refuses the tap too. A refused tap leaves the cooldown as it was.
  if (!manager || !manager->canSpawnToppingAndCup()) return false;
  manager->TimeCooldownSpawnTopping = GameManager::kRewardedTapCooldown;
  return true;
}
