// Settings for a whole UI subtree at once: fade it, make its controls ignore input, or let hits
// pass through it to whatever is below (a popup's fading backdrop, a hidden panel).
#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

class CanvasGroup : public Behaviour<CanvasGroup, UiComponent> {
 public:
  UiRole uiRole() const override { return UiRole::Group; }

  float alpha = 1;             // multiplies the alpha of everything drawn under it, groups nested
  bool interactable = true;    // false: controls under it do not react (they still take hits)
  bool blocksRaycasts = true;  // false: nothing under it takes hits, they reach what lies below

  // What the enabled groups on the object and its ancestors add up to.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect effectOn(const GameObject& object);
  // The object's own enabled groups applied to what its parent passes down.
  static Effect combine(const GameObject& object, Effect inherited);
  // This group (enabled or not) applied to what comes from above.
  Effect applyTo(Effect inherited) const;
};

}  // namespace engine
