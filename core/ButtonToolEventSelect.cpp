/*
 * Hides the marker at wake, then matches it to each reported selection state.
 */
#include "core/ButtonToolEventSelect.h"

void ButtonToolEventSelect::awake() {
  if (engine::GameObject* marker = objShow_.get()) marker->setActive(false);
}

void ButtonToolEventSelect::OnSelected(bool value) {
  if (engine::GameObject* marker = objShow_.get()) marker->setActive(value);
}
