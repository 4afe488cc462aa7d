// Scene objects: a name, tag, layer, active flags, a transform in a parent/child hierarchy,
// and the components that give them behaviour. Objects are owned by the Engine; hold Ref<GameObject>.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class GameObject;
struct Scene;

// Position, z rotation and scale relative to the parent; world values are derived on demand.
class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 position);
  float localRotation() const { return localRotation_; }  // degrees about z
  void setLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale);

  Vec3 position() const;  // world units
  void setPosition(Vec3 position);
  float rotation() const;  // world degrees about z
  void setRotation(float degrees);
  Vec3 lossyScale() const;

  // Both local values at once, z kept: for followers that already know the parent's frame.
  void setLocalPose(Vec2 position, float degrees);

  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;

  GameObject* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<GameObject*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // A descendant by "child/grandchild" path of object names.
  GameObject* find(std::string_view path) const;
  bool isChildOf(const GameObject& ancestor) const;
  // Changes whenever this transform or one above it changes, so a follower (a physics body) can
  // tell "moved by code" from "unchanged" without comparing poses.
  uint64_t hierarchyVersion() const;

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  void stamp();

  uint64_t version_ = 0;  // from one process-wide counter, so a later change always reads larger
};

class GameObject {
 public:
  // A new empty object in the active scene, or under parent. Runs no callbacks by itself.
  static GameObject& create(std::string name = "GameObject", GameObject* parent = nullptr);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating an already active object does nothing.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component: when the object is active its awake and onEnable run before this returns.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    attach(std::move(component));
    return result;
  }
  // With the component's definition, for components made from one: addComponent<BoxCollider>({.size = {2, 1}}).
  template <class T>
  requires requires { typename T::Def; }
  T& addComponent(typename T::Def def) { return addComponent<T, typename T::Def>(std::move(def)); }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
      if (T* match = o->getComponent<T>()) return match;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  int instanceId() const { return instanceId_; }
  SlotId slotId() const { return slot_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this); }
  Scene* scene() const { return scene_; }
  // "Root/Child/Name" from the scene root.
  std::string path() const;
  // Destroy has been asked for; the object goes at the end of the frame.
  bool isDestroying() const { return destroying_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  GameObject() = default;
  void attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool keepAlive_ = false;
  int instanceId_ = 0;
  SlotId slot_;
  size_t engineIndex_ = 0;  // place in the engine's object list
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* match = getComponent<T>()) return match;
  for (const GameObject* child : transform_.children_)
    if (T* match = child->getComponentInChildren<T>(includeInactive)) return match;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it) stack.push_back(*it);
  }
  return found;
}

}  // namespace engine
