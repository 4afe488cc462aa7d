/*
 * Fills a reward cell by running the shared reward_cell steps on its own objects, in an order that
 * clears the last fill first.
 */
#include "ui/RewardElement.h"

#include "ui/RewardCell.h"

void RewardElement::update() { reward_cell::TurnAura(aura.get()); }

void RewardElement::Init(engine::SpritePtr iconSpr, int32_t amount, engine::GameObject* rewardAnim, bool isAnim) {
  smallRewardElement = false;
  // Comes before the new picture is spawned; otherwise old and new would both sit under
  // animParent.
  reward_cell::ReturnAnimations(animParent.get());
  engine::Image* icon = iconImg.get();
  if (icon) icon->gameObject().setActive(false);
  value = amount;
  // An animation takes precedence even when animParent is empty; the icon then stays hidden as
  // well.
  if (rewardAnim) {
    if (engine::RectTransform* holder = animParent.get()) reward_cell::SpawnAnimation(*rewardAnim, *holder);
  } else if (icon && iconSpr) {
    icon->gameObject().setActive(true);
    icon->sprite = std::move(iconSpr);
  }
  reward_cell::ShowValue(valueTxt.get(), value);
  reward_cell::PopIn(gameObject(), rotateObj, isAnim);
}

void RewardElement::Init(int32_t) {
  if (engine::Image* icon = iconImg.get()) icon->gameObject().setActive(false);
  if (engine::Text* text = valueTxt.get()) text->gameObject().setActive(false);
  gameObject().setActive(false);
}

void RewardElement::MakeX2() { startRoutine(DoX2()); }

// Passes value as a copy, so a repeated count starts from the same amount.
engine::Routine RewardElement::DoX2() { return reward_cell::CountUpToDouble(valueTxt, value); }
