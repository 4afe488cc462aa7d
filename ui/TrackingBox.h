// The tracking question ("UI/TrackingBox"): whether the player allows tracking. Either answer
// marks the question as asked (UseProfile::IsTrackedPremission); IsAcceptTracker keeps the answer.
#pragma once

#include "core/BaseBox.h"
#include "engine/ui/button.h"

#include <functional>

class TrackingBox : public engine::Behaviour<TrackingBox, BaseBox> {
 public:
  static inline engine::Ref<TrackingBox> instance;

  // Set by the template.
  engine::Ref<engine::Button> yesTrackingBtn;
  engine::Ref<engine::Button> noTrackingBtn;
  // The owner's callback, run by either answer before the box closes; kept until the next Show.
  std::function<void()> actionCloseBox;

  // The box, made and wired on first use, not shown; null without its template. Both arguments
  // are ignored, as for every box that takes them.
  static TrackingBox* Setup(bool isSaveBox = false, std::function<void()> actionOpenBoxSave = {});
  void Init();
  // Only stores the callback; the base Show() displays the box.
  using BaseBox::Show;
  void Show(std::function<void()> actionClose);
  void OnClickYesTracking();
  void OnClickNoTracking();

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    v(yesTrackingBtn);
    v(noTrackingBtn);
  }

 private:
  void Answer(bool accepted);
};
