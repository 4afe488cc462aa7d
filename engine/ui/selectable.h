// What buttons, toggles and sliders share: the interactable switch, who holds them, and the state
// feedback (a tint of their graphic and a slight shrink while held).
#pragma once

#include "engine/scene/transient.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_component.h"

#include <vector>

namespace engine {

class Selectable : public UiComponent, public PointerHandler {
 public:
  UiRole uiRole() const final { return UiRole::Control; }

  bool interactable = true;
  // Tinted by the state; the Graphic on the control's own object when empty.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;  // drawn size while held; the hit area keeps its size

  // The own flag, active and enabled, and every canvas group above allowing it.
  bool isInteractable() const;
  // Held by at least one pointer.
  bool isPressed() const { return !pressing_.value.empty(); }
  Color stateTint() const { return tintFor(isInteractable()); }
  float stateScale() const { return scaleFor(isInteractable()); }
  // The same, for a caller that already knows whether it is interactable.
  Color tintFor(bool canInteract) const;
  float scaleFor(bool canInteract) const { return isPressed() && canInteract ? pressedScale : 1; }
  const Graphic* tintedGraphic() const;

  bool acceptsPress() const override { return true; }
  void pointerDown(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;
  // Subclasses with handles of their own call this from their override.
  void visitRefs(RefVisitor& v) override { v(targetGraphic); }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  // Several pointers may hold a control: it is pressed from the first down to the last up.
  virtual void pressStarted() {}
  virtual void pressEnded() {}
  virtual void pointerPressed(const PointerEvent&) {}  // each pointer that goes down on it
  virtual void clicked() {}                            // each pointer released over it

 private:
  Transient<std::vector<int>> pressing_;  // ids of the pointers holding it
};

}  // namespace engine
