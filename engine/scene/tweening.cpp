/*
 * Creates tweens on the current engine's runner and ties them to scene objects or components. Each
 * helper supplies a way to read the value and a way to write it, then attaches the target's
 * instance id and a check that the target still exists. The id is what killing by target uses
 * later, and the check lets a tween end with its target.
 */
#include "engine/scene/tweening.h"

#include "engine/scene/engine.h"

namespace engine {
namespace {

TweenRunner& runner() { return Engine::current().tweens(); }

// The predicate holds a handle, not a pointer, so asking it after the object's destruction gives
// false. killTweens() must convert the id the same way to find the tween.
Tween targeting(Tween tween, GameObject& object) {
  Ref<GameObject> ref(&object);
  return tween.setTarget(static_cast<uint64_t>(object.instanceId()), [ref] { return static_cast<bool>(ref); });
}

// Filed under the component's own id, not that of its object, so killing it takes the component
// overload.
Tween targeting(Tween tween, Component& component) {
  Ref<Component> ref(&component);
  return tween.setTarget(static_cast<uint64_t>(component.instanceId()), [ref] { return static_cast<bool>(ref); });
}

// A tween of one transform value through its getter and setter. The lambdas read through a
// handle: a tween never touches an object after its destruction.
template <class T>
Tween transformTween(GameObject& object, T to, float seconds, T (Transform::*get)() const, void (Transform::*set)(T)) {
  // Going through an empty handle asserts, so these lambdas count on the target check attached by
  // targeting().
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref, get] { return (ref->transform().*get)(); }, to, seconds,
                               [ref, set](T v) { (ref->transform().*set)(v); }),
                   object);
}

}  // namespace

Tween tweenMove(GameObject& object, Vec3 to, float seconds) {
  return transformTween(object, to, seconds, &Transform::position, &Transform::setPosition);
}

Tween tweenLocalMove(GameObject& object, Vec3 to, float seconds) {
  return transformTween(object, to, seconds, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween tweenMoveX(GameObject& object, float x, float seconds) {
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref] { return ref->transform().position().x; }, x, seconds,
                               [ref](float v) {
                                 // Reads the whole position on each write, so only x is imposed.
                                 // Starting from (1, 2, 3), a value of 4 writes (4, 2, 3); if
                                 // other code has since set y to 7, it writes (4, 7, 3).
                                 Vec3 p = ref->transform().position();
                                 p.x = v;
                                 ref->transform().setPosition(p);
                               }),
                   object);
}

Tween tweenScale(GameObject& object, Vec3 to, float seconds) {
  return transformTween(object, to, seconds, &Transform::localScale, &Transform::setLocalScale);
}

Tween tweenScale(GameObject& object, float uniform, float seconds) {
  return tweenScale(object, Vec3{uniform, uniform, uniform}, seconds);
}

// The two functions are passed on without a handle of their own; their only tie to the component's
// lifetime is the target set here.
Tween tweenValue(Component& target, std::function<float()> getValue, float to, float seconds,
                 std::function<void(float)> setValue) {
  return targeting(runner().to(std::move(getValue), to, seconds, std::move(setValue)), target);
}

Tween tweenValue(Component& target, std::function<Color()> getValue, Color to, float seconds,
                 std::function<void(Color)> setValue) {
  return targeting(runner().to(std::move(getValue), to, seconds, std::move(setValue)), target);
}

// Starts from a given number instead of a getter. With no target set, destroying an object does
// not end it, so whatever apply captures must outlive the tween.
Tween tweenFloat(float from, float to, float seconds, std::function<void(float)> apply) {
  return runner().to(from, to, seconds, std::move(apply));
}

// Passes only the object's own id, so tweens made with tweenValue() on its components are not
// asked for here.
void killTweens(const GameObject& object, bool complete) {
  runner().killTweensOf(static_cast<uint64_t>(object.instanceId()), complete);
}

void killTweens(const Component& target, bool complete) {
  runner().killTweensOf(static_cast<uint64_t>(target.instanceId()), complete);
}

}  // namespace engine
