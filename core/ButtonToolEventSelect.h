// Shows a marker while a control is selected: the scene binds OnSelected to the control's
// selection events (for a button, being held: true on press, false on release).
#pragma once

#include "engine/scene/component.h"

class ButtonToolEventSelect : public engine::Behaviour<ButtonToolEventSelect> {
 public:
  // The marker is hidden when the component wakes.
  void SetObjShow(engine::Ref<engine::GameObject> marker) { objShow_ = marker; }
  void OnSelected(bool value);

  void awake() override;
  void visitRefs(engine::RefVisitor& v) override { v(objShow_); }

 private:
  engine::Ref<engine::GameObject> objShow_;
};
