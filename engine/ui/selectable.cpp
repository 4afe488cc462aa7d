/*
 * Tracks which pointers hold a control and turns their events into hooks for subclasses. Presses
 * count only while the control is interactable, but releases are always processed, so a control
 * disabled while held still gets its pressEnded().
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::effectOn(gameObject()).interactable;
}

Color Selectable::tintFor(bool canInteract) const {
  // Disabled wins over pressed, even while a pointer still holds the control.
  if (!canInteract) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

const Graphic* Selectable::tintedGraphic() const {
  if (const Graphic* g = targetGraphic.get()) return g;
  return getComponent<Graphic>();
}

void Selectable::pointerDown(const PointerEvent& event) {
  if (!isInteractable()) return;
  std::vector<int>& ids = pressing_.value;
  if (std::find(ids.begin(), ids.end(), event.pointerId) != ids.end()) return;
  ids.push_back(event.pointerId);
  if (ids.size() == 1) pressStarted();
  pointerPressed(event);
}

void Selectable::pointerUp(const PointerEvent& event) {
  std::vector<int>& ids = pressing_.value;
  const auto it = std::find(ids.begin(), ids.end(), event.pointerId);
  // A pointer whose press was refused is unknown here, so its release cannot click.
  if (it == ids.end()) return;
  ids.erase(it);
  if (ids.empty()) pressEnded();
  if (event.click && isInteractable()) clicked();
}

}  // namespace engine
