// Shows a marker while a toggle is on. The scene binds OnChangeValue to the toggle's value-changed
// event; the component does not listen by itself, so a toggle that starts on keeps its marker
// hidden until it reports a change.
#pragma once

#include "engine/scene/component.h"

class ToggleEventSelect : public engine::Behaviour<ToggleEventSelect> {
 public:
  // The marker is hidden when the component wakes.
  void SetObjSelect(engine::Ref<engine::GameObject> marker) { objSelect_ = marker; }
  void OnChangeValue(bool isOn);

  void awake() override;
  void visitRefs(engine::RefVisitor& v) override { v(objSelect_); }

 private:
  engine::Ref<engine::GameObject> objSelect_;
};
