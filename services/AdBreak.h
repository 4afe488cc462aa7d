// The ad break: a popup that stays on screen for one second of game time before an in-game
// interstitial, then runs the step that shows it. Made once from "UI/PopupDelayInter".
#pragma once

#include "core/BaseBox.h"

#include <functional>

class AdBreak : public engine::Behaviour<AdBreak, BaseBox> {
 public:
  static inline engine::Ref<AdBreak> instance;

  AdBreak() { isAnim = true; }

  // The popup, made from its template on first use (not yet shown); null without the template.
  static AdBreak* Setup();
  // Opens the popup and starts its one-second timer; actionShowAds runs when the second is over.
  using BaseBox::Show;
  void Show(std::function<void()> actionShowAds);
  void Close() override { BaseBox::Close(); }

  void update() override;

 private:
  std::function<void()> actionShowAds;
  bool isCoolDownShowAds = false;
  float timer = 0;  // seconds of scaled game time since Show
};
