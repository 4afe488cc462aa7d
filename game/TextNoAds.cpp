/*
 * Spawns a notice that animates and then removes itself. SpawnIn centres the copy, and start takes
 * the position it finds as the base of the rise, so placement has to come first.
 */
#include "game/TextNoAds.h"

#include "engine/scene/engine.h"
#include "engine/scene/tweening.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/GameManager.h"

engine::GameObject* TextNoAds::SpawnIn(engine::GameObject& parent) {
  GameManager* manager = GameManager::Instance();
  engine::GameObject* original = manager ? manager->noAdsTextPref.Load() : nullptr;
  if (!original) return nullptr;
  engine::GameObject& text = engine::instantiate(*original, &parent);
  if (auto* rect = text.getComponent<engine::RectTransform>()) {
    // With both anchors at the middle, position (0, 0) is the parent's centre whatever its size.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition({0, 0});
  }
  return &text;
}

void TextNoAds::start() {
  if (auto* rect = getComponent<engine::RectTransform>()) {
    // A centred copy rises from y 0 to 384; x is read afresh at each update, so only y is driven.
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
  // The delay equals the length of both tweens, so change them together.
  engine::destroy(gameObject(), kSeconds);
}
