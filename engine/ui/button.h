// A pressable control: onClick for a press and release on it, onPress and onRelease around the
// time it is held (hold-to-pour controls).
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// All three events take both tiers of listeners (see UiEvent). A pointer that slides off while
// held still releases the button when it goes up, with no click unless it came back over it.
class Button : public Behaviour<Button, Selectable> {
 public:
  UiEvent<> onClick;
  // From the first pointer down on it to the last one up (or until it is hidden or made
  // non-interactable, which releases it at the next frame).
  UiEvent<> onPress;
  UiEvent<> onRelease;

  void visitRefs(RefVisitor& v) override {
    Selectable::visitRefs(v);
    onClick.visitRefs(v);
    onPress.visitRefs(v);
    onRelease.visitRefs(v);
  }

 protected:
  void pressStarted() override { onPress.invoke(); }
  void pressEnded() override { onRelease.invoke(); }
  void clicked() override { onClick.invoke(); }
};

}  // namespace engine
