#include "engine/scene/tweening.h"

#include "engine/scene/engine.h"

namespace engine {
namespace {

TweenRunner& runner() { return Engine::current().tweens(); }

Tween targeting(Tween tween, GameObject& object) {
  Ref<GameObject> ref(&object);
  return tween.setTarget(static_cast<uint64_t>(object.instanceId()), [ref] { return static_cast<bool>(ref); });
}

Tween targeting(Tween tween, Component& component) {
  Ref<Component> ref(&component);
  return tween.setTarget(static_cast<uint64_t>(component.instanceId()), [ref] { return static_cast<bool>(ref); });
}

// The lambdas read through handles: a tween never touches an object after its destruction.
Transform& transformOf(const Ref<GameObject>& ref) { return ref->transform(); }

}  // namespace

Tween tweenMove(GameObject& object, Vec3 to, float seconds) {
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref] { return transformOf(ref).position(); }, to, seconds,
                               [ref](Vec3 v) { transformOf(ref).setPosition(v); }),
                   object);
}

Tween tweenLocalMove(GameObject& object, Vec3 to, float seconds) {
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref] { return transformOf(ref).localPosition(); }, to, seconds,
                               [ref](Vec3 v) { transformOf(ref).setLocalPosition(v); }),
                   object);
}

Tween tweenMoveX(GameObject& object, float x, float seconds) {
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref] { return transformOf(ref).position().x; }, x, seconds,
                               [ref](float v) {
                                 Vec3 p = transformOf(ref).position();
                                 p.x = v;
                                 transformOf(ref).setPosition(p);
                               }),
                   object);
}

Tween tweenScale(GameObject& object, Vec3 to, float seconds) {
  Ref<GameObject> ref(&object);
  return targeting(runner().to([ref] { return transformOf(ref).localScale(); }, to, seconds,
                               [ref](Vec3 v) { transformOf(ref).setLocalScale(v); }),
                   object);
}

Tween tweenScale(GameObject& object, float uniform, float seconds) {
  return tweenScale(object, Vec3{uniform, uniform, uniform}, seconds);
}

Tween tweenValue(Component& target, std::function<float()> getValue, float to, float seconds,
                 std::function<void(float)> setValue) {
  return targeting(runner().to(std::move(getValue), to, seconds, std::move(setValue)), target);
}

Tween tweenValue(Component& target, std::function<Color()> getValue, Color to, float seconds,
                 std::function<void(Color)> setValue) {
  return targeting(runner().to(std::move(getValue), to, seconds, std::move(setValue)), target);
}

Tween tweenFloat(float from, float to, float seconds, std::function<void(float)> apply) {
  return runner().to(from, to, seconds, std::move(apply));
}

void killTweens(const GameObject& object, bool complete) {
  runner().killTweensOf(static_cast<uint64_t>(object.instanceId()), complete);
}

void killTweens(const Component& target, bool complete) {
  runner().killTweensOf(static_cast<uint64_t>(target.instanceId()), complete);
}

}  // namespace engine
