// What the reward cells share: the aura that turns with game time, the animated picture taken from
// and given back to the object pool, the amount text, the pop-in and the count-up to double.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

namespace reward_cell {

inline constexpr float kAuraDegreesPerSecond = 30;   // game time: the aura stands still while the game is paused
inline constexpr float kPopInSeconds = 0.3f;         // real time
inline constexpr float kCountUpStepSeconds = 0.02f;  // game time between two shown amounts
inline constexpr float kPulseSeconds = 0.01f;        // each half of the text's pulse

void TurnAura(engine::RectTransform* aura);
// Every child of animParent goes back to the pool; a child no pool made is destroyed by it.
void ReturnAnimations(engine::RectTransform* animParent);
// A clone of the template from the pool, spawned at the world origin and moved under animParent;
// null when the pool has none to give (the template is gone).
engine::GameObject* SpawnAnimation(engine::GameObject& rewardAnim, engine::RectTransform& animParent);
// The amount in decimal, and an empty text for 0.
std::string AmountText(int64_t amount);
void ShowValue(engine::Text* valueTxt, int32_t value);
// isAnim: from scale 0 to 1 in real time, then rotateObj turns on; otherwise scale 1 at once.
void PopIn(engine::GameObject& cell, engine::Ref<engine::GameObject> rotateObj, bool isAnim);
// Shows value counting up to twice value, a tenth of value a step (1 for amounts of one digit),
// the last step cut to the target. Computed in 64 bits, so no amount overflows. Ends at once for
// 0 and negative amounts.
engine::Routine CountUpToDouble(engine::Ref<engine::Text> valueTxt, int32_t value);

}  // namespace reward_cell
