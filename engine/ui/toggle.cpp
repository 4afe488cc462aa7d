/*
 * Changes the value first, then the graphic, and listeners last, so a listener already sees both
 * updated.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace engine
