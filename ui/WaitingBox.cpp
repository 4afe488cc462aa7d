/*
 * Shows and hides the waiting overlay and keeps at most one time-out pending for it. Showing locks
 * the back action. Hiding, whether by a caller or by the timer, goes through HideWaiting, which
 * sets the lock anew and cancels the timer.
 */
#include "ui/WaitingBox.h"

#include "core/BaseBox.h"
#include "core/BoxController.h"
#include "core/PathPrefabs.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/tweening.h"

WaitingBox* WaitingBox::Setup() {
  WaitingBox* overlay = LoadBoxOnce(instance, PathPrefabs::WAITING_BOX);
  if (overlay) overlay->gameObject().setActive(true);
  return overlay;
}

void WaitingBox::ShowOverlay(bool useTimeout) {
  BoxController::Current().isLockEscape = true;
  gameObject().setActive(true);
  if (engine::Text* text = msgText.get()) engine::killTweens(*text);
  if (useTimeout) TimeOut(kDefaultTimeOutSeconds);
}

void WaitingBox::ShowWaiting(float time) {
  action = nullptr;
  ShowOverlay(true);
  // Replaces the 40-second time-out that ShowOverlay has just started, so only the caller's time
  // counts.
  TimeOut(time);
}

void WaitingBox::ShowWaiting(float time, std::function<void()> onTimeOut) {
  ShowOverlay(true);
  action = std::move(onTimeOut);
  engine::log::info("stop all waitingbox");
  TimeOut(time);
}

void WaitingBox::HideWaiting(bool isLockEscape) {
  BoxController::Current().isLockEscape = isLockEscape;
  gameObject().setActive(false);
  _waitDispose.value.dispose();
}

void WaitingBox::TimeOut(float time) {
  _waitDispose.value.dispose();
  _waitDispose.value = engine::Engine::current().timers().after(
      time,
      [self = engine::Ref<WaitingBox>(this)] {
        if (WaitingBox* overlay = self.get()) overlay->OnTimeOut();
      },
      engine::TimeKind::Real);
}

void WaitingBox::OnTimeOut() {
  engine::log::info("TimeOut");
  // Hides and unlocks before the action runs; in the reverse order, an overlay shown again by the
  // action would be hidden at once and its new time-out cancelled.
  HideWaiting(false);
  // A copy: the action may show the overlay again with another one.
  if (const auto onTimeOut = action) onTimeOut();
}

void WaitingBox::onDestroy() { _waitDispose.value.dispose(); }
