// The reward popup's small cell: a RewardElement that marks itself as small at each fill, so the
// popup reuses it only for small shows.
#pragma once

#include "ui/RewardElement.h"

class RewardIAPElement : public engine::Behaviour<RewardIAPElement, RewardElement> {
 public:
  void update() override { RewardElement::update(); }
  void Init(engine::SpritePtr iconSpr, int32_t amount, engine::GameObject* rewardAnim, bool isAnim) override {
    RewardElement::Init(std::move(iconSpr), amount, rewardAnim, isAnim);
    smallRewardElement = true;
  }
  using RewardElement::Init;  // the one-argument form stays reachable
};
