// The ads manager of the hub: interstitial, rewarded and banner ads. No ad SDK is wired into this
// build yet, so starting it starts nothing and the game runs ad-free.
#pragma once

#include "engine/scene/component.h"

class AdsController : public engine::Behaviour<AdsController> {
 public:
  // Starts the ad SDKs with the consent recorded in the profile; called once, after the consent
  // flow has answered.
  void Init();
};
