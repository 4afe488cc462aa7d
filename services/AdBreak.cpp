/*
 * Holds a popup open for one second, then closes it and runs the step given to Show, with update
 * doing the counting.
 */
#include "services/AdBreak.h"

#include "core/PathPrefabs.h"
#include "engine/scene/time.h"

AdBreak* AdBreak::Setup() { return LoadBoxOnce(instance, PathPrefabs::POPUP_DELAY_INTER); }

void AdBreak::Show(std::function<void()> step) {
  gameObject().setActive(true);
  actionShowAds = std::move(step);
  timer = 0;
  isCoolDownShowAds = true;
}

void AdBreak::update() {
  if (!isCoolDownShowAds) return;
  // Scaled time: the count stands still while the time scale is 0.
  timer += engine::Time::deltaTime();
  if (timer < 1) return;
  isCoolDownShowAds = false;
  Close();
  // Kept: the cleared timer flag keeps it from running again.
  if (actionShowAds) actionShowAds();
}
