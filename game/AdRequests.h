// What the drink game's buttons share: the click sound, the ad requests in front of them, and
// actions that may run after an ad, by when the object that asked may be gone.
#pragma once

#include "engine/scene/ref.h"

#include <functional>
#include <string>

// The click of the drink game's sound manager.
void PlayClick();
// The hub's interstitial with a close action and a placement; no show action, not in game. Without
// an ads manager the close action runs at once.
void RequestInterstitial(std::function<void()> close, const std::string& placement);
// The hub's rewarded video with a reward action, a not-loaded action and a placement; no close
// action, no level. Without an ads manager no video can be shown.
void RequestVideoReward(std::function<void()> reward, std::function<void()> notLoaded, const std::string& placement);
// The rewarded-tap cooldown of the game manager: false while it runs; otherwise true and it
// starts again.
bool TakeRewardedTap();

// `method` of `owner`, run only while the owner is alive.
template <class Owner>
std::function<void()> WhileAlive(Owner* owner, void (Owner::*method)()) {
  return [self = engine::Ref<Owner>(owner), method] {
    if (Owner* alive = self.get()) (alive->*method)();
  };
}
