// A value between minValue and maxValue picked by pressing or dragging along the control (left to
// right). The fill rect stretches from the left edge to the value; the handle sits at the value.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Behaviour<Slider, Selectable> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Children of the slider (or of an area inside it); their x anchors follow the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Only on a real change.
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float value);  // clamped to the range, rounded with wholeNumbers
  void setValueWithoutNotify(float value);
  float normalizedValue() const;
  void setNormalizedValue(float fraction) { setValue(lerp(minValue, maxValue, clamp01(fraction))); }

  bool acceptsDrag() const override { return true; }
  void drag(const PointerEvent& event) override;
  // The fill and handle follow the value from the first frame (after the recipe set them up).
  void start() override { showValue(); }
  void onEnable() override { showValue(); }
  void visitRefs(RefVisitor& v) override {
    Selectable::visitRefs(v);
    v(fillRect);
    v(handleRect);
    onValueChanged.visitRefs(v);
  }

 protected:
  void pointerPressed(const PointerEvent& event) override { follow(event.position); }

 private:
  float constrain(float value) const;
  void follow(Vec2 windowPixels);
  void showValue();
  float value_ = 0;
};

}  // namespace engine
