/*
 * Measures the strip above the safe area in screen pixels and applies it to the panel as a ratio,
 * so the two may use different units.
 */
#include "ui/SafeAreaTop.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"

engine::RectTransform* SafeAreaTop::Panel() {
  // Only a successful lookup is kept; after a null result the next call searches again.
  if (!_rectTransform.value) _rectTransform.value = getComponent<engine::RectTransform>();
  return _rectTransform.value.get();
}

void SafeAreaTop::awake() {
  engine::RectTransform* panel = Panel();
  if (!panel) {
    engine::log::error("SafeAreaTop on \"{}\" moves nothing: the object has no RectTransform; give it one",
                       gameObject().path());
    return;
  }
  // No screen to take a share of (a window not yet sized): the share would be 0 / 0.
  const int screenHeight = engine::Screen::height();
  if (screenHeight <= 0) return;
  const double height = panel->rect().height;
  const double inset = (screenHeight - static_cast<double>(engine::Screen::safeArea().yMax())) / screenHeight;
  engine::Vec2 offset = panel->offsetMax();
  // A negative offset pulls the top edge down: with a screen 2000 high, a safe yMax of 1900 and a
  // panel 1000 high, the inset is 0.05 and the offset -50.
  offset.y = static_cast<float>(-(height * inset));
  panel->setOffsetMax(offset);
}
