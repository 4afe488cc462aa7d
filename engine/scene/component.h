// Components give scene objects behaviour through the engine's callbacks. A game component
// derives from Behaviour<Self> (which supplies copying for templates) and overrides what it needs.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
struct Collision;
struct Scene;

// Lists a component's handle fields so a copied hierarchy can point at its own copies.
class RefVisitor {
 public:
  template <class T>
  void operator()(Ref<T>& ref) {
    visit(ref.rawSlot(), Ref<T>::kIsComponent);
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& ref : refs) (*this)(ref);
  }

 protected:
  ~RefVisitor() = default;
  virtual void visit(SlotId& slot, bool isComponent) = 0;
};

// Which per-frame callbacks a component type overrides; the engine keeps one list per callback.
enum CallbackMask : uint32_t {
  kFixedUpdate = 1u << 0,
  kUpdate = 1u << 1,
  kLateUpdate = 1u << 2,
};

class Component {
 public:
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }
  const std::string& tag() const { return owner_->tag(); }
  bool compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  int instanceId() const { return instanceId_; }
  SlotId slotId() const { return slot_; }

  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

  // Routines run at once up to their first wait; they stop when the object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle routine);
  void stopAllRoutines();

  // Calls by name: register once (usually in awake), then invoke after a delay of game time.
  void registerInvokable(std::string name, std::function<void()> call);
  void invoke(std::string_view name, float delaySeconds);

  // Engine callbacks, in lifecycle order.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  // Null when the exit came from destroying the other collider.
  virtual void onTriggerExit(Collider* /*other*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onSceneLoaded(const Scene&) {}

  // Handle fields that must follow a template copy; override to list them.
  virtual void visitRefs(RefVisitor&) {}

  virtual std::unique_ptr<Component> clone() const = 0;
  virtual uint32_t callbackMask() const = 0;

 protected:
  Component() = default;
  // Copies only what a template copy should: the enabled flag. Lifecycle state starts fresh.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  // The object's layer changed (colliders take the new one into their shapes).
  virtual void layerChanged() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  SlotId slot_;
  int instanceId_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable has run and onDisable has not
  bool started_ = false;
  bool destroying_ = false;
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> invokables_;
};

// CRTP base of every concrete component: copying for templates and the callback mask.
template <class Self, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
  uint32_t callbackMask() const override {
    // A member that Self does not override still has Component's pointer type.
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&Self::fixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    if (!std::is_same_v<decltype(&Self::update), void (Component::*)()>) mask |= kUpdate;
    if (!std::is_same_v<decltype(&Self::lateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    return mask;
  }

 protected:
  using Base::Base;
};

// Ref<Base> to Ref<Derived> when the target really is a Derived; empty otherwise.
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
