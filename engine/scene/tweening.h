// Tweens on scene objects. Each is tied to its object (or component), so it ends silently when
// that is destroyed, and keeps running while it is merely inactive. Durations in seconds.
#pragma once

#include "engine/math/math.h"
#include "engine/tween/tween_runner.h"

#include <functional>

namespace engine {

class Component;
class GameObject;

Tween tweenMove(GameObject& object, Vec3 to, float seconds);  // world position
Tween tweenLocalMove(GameObject& object, Vec3 to, float seconds);
Tween tweenMoveX(GameObject& object, float x, float seconds);  // world x
Tween tweenScale(GameObject& object, Vec3 to, float seconds);
Tween tweenScale(GameObject& object, float uniform, float seconds);
// Any value of a component, read from getValue when the tween starts and written through setValue.
Tween tweenValue(Component& target, std::function<float()> getValue, float to, float seconds,
                 std::function<void(float)> setValue);
Tween tweenValue(Component& target, std::function<Color()> getValue, Color to, float seconds,
                 std::function<void(Color)> setValue);
// A free-standing value with no target.
Tween tweenFloat(float from, float to, float seconds, std::function<void(float)> apply);

void killTweens(const GameObject& object, bool complete = false);
void killTweens(const Component& target, bool complete = false);

}  // namespace engine
