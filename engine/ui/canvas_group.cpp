/*
 * Folds the canvas groups on an object and its ancestors into one effect.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace engine {

CanvasGroup::Effect CanvasGroup::applyTo(Effect inherited) const {
  inherited.alpha *= std::clamp(alpha, 0.f, 1.f);
  inherited.interactable = inherited.interactable && interactable;
  inherited.blocksRaycasts = inherited.blocksRaycasts && blocksRaycasts;
  return inherited;
}

CanvasGroup::Effect CanvasGroup::combine(const GameObject& object, Effect inherited) {
  for (const auto& c : object.components())
    if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
      inherited = group->applyTo(inherited);
  return inherited;
}

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject& object) {
  const GameObject* parent = object.transform().parent();
  return combine(object, parent ? effectOn(*parent) : Effect{});
}

}  // namespace engine
