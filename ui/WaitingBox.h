// The waiting overlay ("UI/Popups/WaitingBox"): covers the screen with a message and locks the back
// action while something is pending, and hides itself when its time-out fires. The time-out counts
// real time, so it runs on while game time stands still (under an ad). Not a box: it only uses the
// stack's back-action lock.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "engine/timer/timer_scheduler.h"
#include "engine/ui/text.h"

#include <concepts>
#include <functional>

class WaitingBox : public engine::Behaviour<WaitingBox> {
 public:
  static inline engine::Ref<WaitingBox> instance;
  static constexpr float kDefaultTimeOutSeconds = 40;  // real time

  // Run each time a time-out fires; never cleared by the time-out itself.
  std::function<void()> action;
  engine::Ref<engine::Text> msgText;  // set by the template

  // The overlay, made on first use and activated on every call; null without its template.
  static WaitingBox* Setup();
  // Shows the overlay and locks the back action; with useTimeout, hides it after 40 s. Takes a
  // bool only, so that ShowWaiting(5) is the time-out form below.
  void ShowWaiting(std::same_as<bool> auto useTimeout) { ShowOverlay(useTimeout); }
  // Clears `action`, then shows the overlay with a time-out of `time` seconds.
  void ShowWaiting(float time);
  // Shows the overlay with a time-out of `time` seconds that then runs `onTimeOut` (kept in `action`).
  void ShowWaiting(float time, std::function<void()> onTimeOut);
  // Hides the overlay, sets the back-action lock to isLockEscape and cancels the time-out.
  void HideWaiting(bool isLockEscape);
  // (Re)starts the time-out: the one pending before is cancelled.
  void TimeOut(float time);

  void onDestroy() override;
  void visitRefs(engine::RefVisitor& v) override { v(msgText); }

 private:
  void ShowOverlay(bool useTimeout);
  void OnTimeOut();

  engine::Transient<engine::Timer> _waitDispose;  // the pending time-out
};
