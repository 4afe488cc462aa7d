// Sizes a layout group uses for one child instead of its current rect, or keeps it out of the layout.
#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

class LayoutElement : public Behaviour<LayoutElement, UiComponent> {
 public:
  UiRole uiRole() const override { return UiRole::LayoutElement; }

  // Reference units; negative means unset (the child's current size is used).
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;  // the group leaves this child where it is and lays out the rest
};

}  // namespace engine
