// An on/off control (sound, music, vibration switches). A click flips it; its graphic shows while on.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  Ref<Graphic> graphic;  // the check mark: enabled while on
  // Only on a real change: setting the value it already has fires nothing.
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  // For loading saved settings without running the listeners.
  void setIsOnWithoutNotify(bool on);

  // The graphic follows the value from the first frame (after the recipe set both) and on enable.
  void start() override { showGraphic(); }
  void onEnable() override { showGraphic(); }
  void visitRefs(RefVisitor& v) override {
    Selectable::visitRefs(v);
    v(graphic);
    onValueChanged.visitRefs(v);
  }

 protected:
  void clicked() override { setIsOn(!isOn_); }

 private:
  void showGraphic();
  bool isOn_ = false;
};

}  // namespace engine
