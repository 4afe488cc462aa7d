// Copies of objects and templates: the tree with its components, then every handle inside the copy
// that pointed into the original is turned to point at the matching copy.
#include "engine/scene/engine.h"

namespace engine {

// Copies one object, then its children depth first, and records original and copy slots in pairs
// for the later remap. Handles inside the clones still point into the original when this returns.
GameObject& Engine::copyTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<SlotId, SlotId>>& objects,
                             std::vector<std::pair<SlotId, SlotId>>& components) {
  GameObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  // Set before components are attached, because createObject assumed an object that is itself
  // active.
  copy.activeInHierarchy_ = original.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  objects.emplace_back(original.slot_, copy.slot_);
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> clone = component->clone();
    Component& c = *clone;
    attach(copy, std::move(clone));
    components.emplace_back(component->slot_, c.slot_);
  }
  for (const GameObject* child : original.transform_.children_) copyTree(*child, &copy, objects, components);
  return copy;
}

namespace {
// Rewrites a handle found among the recorded pairs. One that points outside the copied tree
// matches none and keeps its target.
class Remapper final : public RefVisitor {
 public:
  Remapper(const std::vector<std::pair<SlotId, SlotId>>& objects,
           const std::vector<std::pair<SlotId, SlotId>>& components)
      : objects_(objects), components_(components) {}

 protected:
  void visit(SlotId& slot, bool isComponent) override {
    for (const auto& [from, to] : isComponent ? components_ : objects_)
      if (from == slot) {
        slot = to;
        return;
      }
  }

 private:
  const std::vector<std::pair<SlotId, SlotId>>& objects_;
  const std::vector<std::pair<SlotId, SlotId>>& components_;
};
}  // namespace

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  // Holds awake and onEnable back until the handles are remapped; otherwise a clone's awake could
  // act on the original's objects.
  ActivationBatch batch(*this);
  std::vector<std::pair<SlotId, SlotId>> objects, components;
  const Vec3 worldPosition = original.transform_.position();
  const float worldRotation = original.transform_.rotation();
  GameObject& copy = copyTree(original, parent, objects, components);
  if (!parent) {
    // Without a parent the local pose is the world pose, so a copy of a nested object appears
    // where the original stands. Its scale stays the original's local one.
    copy.transform_.localPosition_ = worldPosition;
    copy.transform_.localRotation_ = worldRotation;
  }
  copy.name_ += "(Clone)";
  Remapper remapper(objects, components);
  // Runs after the whole tree is copied, since a component may refer to an object copied later
  // than itself.
  for (const auto& [from, to] : components) detail::lookUp(componentSlots_, to)->visitRefs(remapper);
  return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, float rotationDegrees, GameObject* parent) {
  GameObject* copy = nullptr;
  {
    // An outer batch: the one inside the inner call only lowers the depth, so callbacks wait until
    // the pose is set and run at the end of this block.
    ActivationBatch batch(*this);
    copy = &instantiate(original, parent);
    copy->transform_.setPosition(position);
    copy->transform_.setRotation(rotationDegrees);
  }
  return *copy;
}

}  // namespace engine
