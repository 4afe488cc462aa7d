/*
 * Copies the template into a parent, centres it and shifts it sideways into view; start then
 * raises it, fades it out and destroys it, all over the same kSeconds. The sideways place is
 * settled in SpawnIn, and the rise changes only the height.
 */
#include "game/TextNoAds.h"

#include "engine/scene/engine.h"
#include "engine/scene/tweening.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/GameManager.h"

namespace {

// Moves the text sideways, as little as it takes, into what shows it: the scroll view that clips
// its parent (a thumbnail at the edge of the choice of drinks), else its canvas.
void KeepInView(engine::RectTransform& rect, engine::GameObject& parent) {
  const engine::Component* view = parent.getComponentInParent<engine::ScrollRect>();
  if (!view) view = parent.getComponentInParent<engine::Canvas>();
  if (!view) return;
  const engine::UiPlacement area = engine::RectTransform::placementOf(view->gameObject());
  const engine::UiPlacement own = rect.placement();
  // Both boxes are taken in canvas space, so their edges can be compared whatever the parents'
  // scale.
  const engine::Rect room = engine::RectTransform::bounds(area.toCanvas, area.rect);
  const engine::Rect text = engine::RectTransform::bounds(own.toCanvas, own.rect);
  float shift = 0;
  // Too wide to fit, so it is centred and sticks out equally on both sides.
  if (text.width > room.width) {
    shift = (room.x + room.width / 2) - (text.x + text.width / 2);
  } else if (text.x < room.x) {
    shift = room.x - text.x;
  } else if (text.xMax() > room.xMax()) {
    // With room from 0 to 1000 and text from 900 to 1100, the shift is -100.
    shift = room.xMax() - text.xMax();
  }
  // The shift is in canvas units but the anchored position is in the parent's: under a parent
  // scaled by 0.5, a shift of 50 becomes 100.
  const engine::Vec2 local = engine::RectTransform::placementOf(parent).toCanvas.inverse().applyVector({shift, 0});
  rect.setAnchoredPosition(rect.anchoredPosition() + local);
}

}  // namespace

engine::GameObject* TextNoAds::SpawnIn(engine::GameObject& parent) {
  GameManager* manager = GameManager::Instance();
  engine::GameObject* original = manager ? manager->noAdsTextPref.Load() : nullptr;
  if (!original) return nullptr;
  engine::GameObject& text = engine::instantiate(*original, &parent);
  if (auto* rect = text.getComponent<engine::RectTransform>()) {
    // With both anchors at the parent's centre, position zero is that centre, whatever anchors the
    // template had.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition({0, 0});
    KeepInView(*rect, parent);
  }
  return &text;
}

void TextNoAds::start() {
  if (auto* rect = getComponent<engine::RectTransform>()) {
    const float to = rect->anchoredPosition().y + kRise;
    engine::tweenValue(
        *rect, [rect] { return rect->anchoredPosition().y; }, to, kSeconds,
        [rect](float y) {
          rect->setAnchoredPosition({rect->anchoredPosition().x, y});
        })
        .setEase(engine::Ease::OutSine);
  }
  if (auto* text = getComponent<engine::Text>()) {
    engine::tweenValue(
        *text, [text] { return text->color.a; }, 0.f, kSeconds, [text](float alpha) { text->color.a = alpha; })
        .setEase(engine::Ease::OutSine);
  }
  engine::destroy(gameObject(), kSeconds);
}
