/*
 * Holds the stateless steps that reward cells use to fill and animate themselves. Pictures come
 * from SimplePool and go back to it, the pop-in is a tween, and the count-up is a coroutine that
 * writes the text step by step. Callers pass in the objects to work on, and the pointer and Ref
 * arguments are checked before use.
 */
#include "ui/RewardCell.h"

#include "core/SimplePool.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/tweening.h"

#include <algorithm>
#include <vector>

namespace reward_cell {

void TurnAura(engine::RectTransform* aura) {
  if (!aura) return;
  engine::Transform& turning = aura->transform();
  // Scaling by the frame time keeps the speed independent of frame rate: a 0.02 s frame turns the
  // aura by 0.6 degrees.
  turning.setLocalRotation(turning.localRotation() + kAuraDegreesPerSecond * engine::Time::deltaTime());
}

void ReturnAnimations(engine::RectTransform* animParent) {
  if (!animParent) return;
  // A copy: the pool may destroy a child it did not make.
  const std::vector<engine::GameObject*> children = animParent->transform().children();
  for (engine::GameObject* child : children) SimplePool::Despawn(*child);
}

engine::GameObject* SpawnAnimation(engine::GameObject& rewardAnim, engine::RectTransform& animParent) {
  engine::GameObject* clone = SimplePool::Spawn(rewardAnim);
  if (clone) clone->transform().setParent(&animParent.gameObject(), true);
  return clone;
}

std::string AmountText(int64_t amount) { return amount == 0 ? "" : std::to_string(amount); }

void ShowValue(engine::Text* valueTxt, int32_t value) {
  if (!valueTxt) return;
  valueTxt->gameObject().setActive(true);
  valueTxt->text = AmountText(value);
}

void PopIn(engine::GameObject& cell, engine::Ref<engine::GameObject> rotateObj, bool isAnim) {
  if (!isAnim) {
    cell.transform().setLocalScale({1, 1, 1});
    return;
  }
  cell.transform().setLocalScale({0, 0, 0});
  // A reused cell may still have a pop-in running, which would compete for the scale and turn
  // rotateObj on early.
  engine::killTweens(cell);
  engine::tweenScale(cell, 1, kPopInSeconds).setRealTime(true).setEase(engine::Ease::InBack).onComplete([rotateObj] {
    if (engine::GameObject* shine = rotateObj.get()) shine->setActive(true);
  });
}

engine::Routine CountUpToDouble(engine::Ref<engine::Text> valueTxt, int32_t value) {
  const int64_t target = 2 * static_cast<int64_t>(value);
  // Dividing a one-digit value by 10 gives 0, and a step of 0 would never reach the target. For 25
  // the step is 2: the text shows 27, 29 and so on to 49, then 50, in 13 steps.
  const int64_t step = value < -9 || value > 9 ? value / 10 : 1;
  for (int64_t current = value; current < target;) {
    current = std::min(current + step, target);
    engine::Text* text = valueTxt.get();
    // The text may be destroyed during a pause, so it is looked up at each step.
    if (!text) co_return;
    engine::GameObject& pulsed = text->gameObject();
    engine::Engine::current()
        .tweens()
        .sequence()
        .append(engine::tweenScale(pulsed, 1.1f, kPulseSeconds))
        .append(engine::tweenScale(pulsed, 1, kPulseSeconds));
    text->text = std::to_string(current);
    // The two pulse halves of 0.01 s add up to this 0.02 s pause, so each amount gets one pulse.
    co_await engine::waitSeconds(kCountUpStepSeconds);
  }
}

}  // namespace reward_cell
