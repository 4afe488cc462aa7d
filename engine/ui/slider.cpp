/*
 * Maps pointer positions to a value and the value to the x anchors of the fill and handle. Presses
 * and drags go through follow() and setValue(), so they are constrained and notified like calls
 * from code.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::constrain(float value) const {
  // Sorted because minValue may exceed maxValue, and std::clamp needs ordered bounds.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
  const float next = constrain(value);
  // Compared after constraining, so with whole numbers a drag from 2 to 2.2 raises no event.
  if (next == value_) return;
  setValueWithoutNotify(next);
  onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) {
  value_ = constrain(value);
  showValue();
}

float Slider::normalizedValue() const {
  // A reversed range works too: min 10, max 0, value 2.5 gives 0.75.
  return maxValue == minValue ? 0 : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::drag(const PointerEvent& event) {
  if (isInteractable()) follow(event.position);
}

void Slider::follow(Vec2 windowPixels) {
  const UiPlacement p = RectTransform::placementOf(gameObject());
  if (p.rect.width <= 0) return;
  const Vec2 local = (RectTransform::toWindowOf(gameObject()) * p.toCanvas).inverse().apply(windowPixels);
  // Width 200 with a centred pivot starts at -100, so local x 50 gives 0.75.
  setNormalizedValue((local.x - p.rect.x) / p.rect.width);
}

void Slider::showValue() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->setAnchors({0, fill->anchorMin().y}, {t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->setAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
  }
}

}  // namespace engine
