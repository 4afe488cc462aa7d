/*
 * Fills a reward cell and animates it, with the steps it shares with other cells left to
 * reward_cell. Each fill first returns the earlier animation and hides the icon, so a cell can be
 * filled again without leftovers. The amount stored by the fill is what DoX2 later hands over to
 * be counted up.
 */
#include "ui/RewardPackElement.h"

#include "ui/RewardCell.h"

void RewardPackElement::update() { reward_cell::TurnAura(aura.get()); }

void RewardPackElement::Init(engine::SpritePtr iconSpr, int32_t amount, engine::GameObject* rewardAnim, bool isAnim) {
  reward_cell::ReturnAnimations(animParent.get());
  engine::Image* icon = iconImg.get();
  // Hidden up front, so a null sprite leaves the icon off instead of showing the previous fill's
  // picture.
  if (icon) icon->gameObject().setActive(false);
  value = amount;
  if (icon && iconSpr) {
    icon->gameObject().setActive(true);
    icon->sprite = std::move(iconSpr);
  }
  reward_cell::ShowValue(valueTxt.get(), value);
  engine::RectTransform* holder = animParent.get();
  if (engine::GameObject* clone = holder && rewardAnim ? reward_cell::SpawnAnimation(*rewardAnim, *holder) : nullptr) {
    // The anchored position is set last because it places the picture relative to the holder,
    // which the world position does not.
    clone->transform().setLocalScale({1, 1, 1});
    clone->transform().setPosition({0, 0, 0});
    if (auto* rect = clone->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0, 0});
  }
  reward_cell::PopIn(gameObject(), rotateObj, isAnim);
}

void RewardPackElement::Init(int32_t) {
  if (engine::Image* icon = iconImg.get()) icon->gameObject().setActive(false);
  if (engine::Text* text = valueTxt.get()) text->gameObject().setActive(false);
  gameObject().setActive(false);
}

void RewardPackElement::MakeX2() { startRoutine(DoX2()); }

engine::Routine RewardPackElement::DoX2() { return reward_cell::CountUpToDouble(valueTxt, value); }
