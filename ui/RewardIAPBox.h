// The reward popup of a purchase ("UI/Popups/RewardIAPBox"): PopupRewardBase on a template of its
// own, whose factory also chooses normal or small cells.
#pragma once

#include "engine/ui/button.h"
#include "ui/PopupRewardBase.h"

class RewardIAPBox : public engine::Behaviour<RewardIAPBox, PopupRewardBase> {
 public:
  static inline engine::Ref<RewardIAPBox> _instance;

  engine::Ref<engine::Button> bgButton;  // the backdrop's button; no code uses it

  // The popup, made from its template on first use, with smallReward set; null when the template
  // is missing. It is not shown.
  static RewardIAPBox* Setup2(bool smallReward = false);

  void visitRefs(engine::RefVisitor& v) override {
    PopupRewardBase::visitRefs(v);
    v(bgButton);
  }
};
