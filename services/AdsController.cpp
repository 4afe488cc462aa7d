#include "services/AdsController.h"

#include "engine/log/log.h"

void AdsController::Init() { engine::log::info("Ads: no ad SDK in this build; the game runs without ads"); }

bool AdsController::ShowInterstitial(std::function<void()> actionIniterClose, std::function<void()> /*actionIniterShow*/,
                                     const std::string& /*actionWatchLog*/, bool isInGame) {
  // Nothing is loaded: the button's own step runs at once (an in-game request runs it only through an ad).
  if (!isInGame && actionIniterClose) actionIniterClose();
  return true;
}

bool AdsController::ShowVideoReward(std::function<void()> /*actionReward*/, std::function<void()> actionNotLoadedVideo,
                                    std::function<void()> /*actionClose*/, const std::string& /*actionType*/,
                                    const std::string& /*level*/) {
  if (actionNotLoadedVideo) actionNotLoadedVideo();
  return false;
}

void AdsController::CallInitBannerAdmob() {}
