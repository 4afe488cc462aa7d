// Keeps a panel clear of the screen's unsafe top strip (a notch, a status bar): once, when the
// component is created, the panel's top edge moves down by the same share of its height as the
// strip takes of the screen's. Not redone after a rotation or a change of the safe area.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "engine/ui/rect_transform.h"

class SafeAreaTop : public engine::Behaviour<SafeAreaTop> {
 public:
  // The panel: the rectangle of this object, looked up on first use and kept. Null when the
  // object has none.
  engine::RectTransform* Panel();

  void awake() override;

 private:
  engine::Transient<engine::Ref<engine::RectTransform>> _rectTransform;
};
