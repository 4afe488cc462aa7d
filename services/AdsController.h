// The ads manager of the hub: interstitial, rewarded and banner ads. No ad SDK is wired into this
// build yet, so it shows no ad: every request ends at once the way a request with nothing to show
// ends, and the game runs ad-free.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

class AdsController : public engine::Behaviour<AdsController> {
 public:
  // Starts the ad SDKs with the consent recorded in the profile; called once, after the consent
  // flow has answered.
  void Init();

  // The interstitial in front of a button. actionIniterClose runs exactly once when the request is
  // over; actionIniterShow runs when the play-time gate skips the ad; actionWatchLog is the
  // placement. False only when ads are removed for the player.
  bool ShowInterstitial(std::function<void()> actionIniterClose, std::function<void()> actionIniterShow,
                        const std::string& actionWatchLog, bool isInGame);
  // The rewarded video of a locked item. actionReward runs once the reward is granted,
  // actionNotLoadedVideo at once when no ad can be shown, actionClose when the ad goes away.
  // False when no ad could be offered.
  bool ShowVideoReward(std::function<void()> actionReward, std::function<void()> actionNotLoadedVideo,
                       std::function<void()> actionClose, const std::string& actionType, const std::string& level);
  // Starts loading the banner; may be called again while one loads.
  void CallInitBannerAdmob();
};
