/*
 * Asks once through two buttons that share one path: Answer stores the choice, runs the owner's
 * callback and closes the box.
 */
#include "ui/TrackingBox.h"

#include "core/PathPrefabs.h"
#include "core/UseProfile.h"

TrackingBox* TrackingBox::Setup(bool, std::function<void()>) {
  // Read before LoadBoxOnce can fill the instance. Init adds listeners, so running it again on a
  // reused box would make one tap answer twice.
  const bool made = !instance;
  TrackingBox* box = LoadBoxOnce(instance, PathPrefabs::TRACKING_BOX);
  if (box && made) box->Init();
  return box;
}

void TrackingBox::Init() {
  if (engine::Button* button = yesTrackingBtn.get()) button->onClick.addListener([this] { OnClickYesTracking(); });
  if (engine::Button* button = noTrackingBtn.get()) button->onClick.addListener([this] { OnClickNoTracking(); });
}

void TrackingBox::Show(std::function<void()> actionClose) { actionCloseBox = std::move(actionClose); }

void TrackingBox::OnClickYesTracking() { Answer(true); }

void TrackingBox::OnClickNoTracking() { Answer(false); }

void TrackingBox::Answer(bool accepted) {
  // True for a refusal too: this records that the question was answered, not how.
  UseProfile::SetIsTrackedPremission(true);
  UseProfile::SetIsAcceptTracker(accepted);
  // A copy: the callback may show the box again with a new one.
  if (const auto onAnswer = actionCloseBox) onAnswer();
  Close();
}
