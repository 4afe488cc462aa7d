// The base of every UI component. One cast and a role tell the UI system what a component is,
// where a chain of casts for each object every frame would cost more than the rest of its walk.
#pragma once

#include "engine/scene/component.h"

namespace engine {

enum class UiRole { Rect, Canvas, Group, Graphic, Control, Scroll, LayoutGroup, LayoutElement };

class UiComponent : public Component {
 public:
  virtual UiRole uiRole() const = 0;

 protected:
  UiComponent() = default;
  UiComponent(const UiComponent&) = default;
};

}  // namespace engine
