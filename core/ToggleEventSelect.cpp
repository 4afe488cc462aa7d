/*
 * Hides the marker on waking, then matches it to each reported value; without a marker, nothing
 * happens.
 */
#include "core/ToggleEventSelect.h"

void ToggleEventSelect::awake() {
  if (engine::GameObject* marker = objSelect_.get()) marker->setActive(false);
}

void ToggleEventSelect::OnChangeValue(bool isOn) {
  if (engine::GameObject* marker = objSelect_.get()) marker->setActive(isOn);
}
