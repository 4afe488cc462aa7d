// Destroying objects and components: requests are deferred to the end of the frame, then
// onDisable and onDestroy run over a whole hierarchy before any memory is freed.
#include "engine/scene/engine.h"

#include <algorithm>

namespace engine {

// A delayed request returns before destroying_ is set, so an immediate destroy of the same object
// still goes through in the meantime.
void Engine::destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delaySeconds});
    return;
  }
  if (object.destroying_) return;
  object.destroying_ = true;
  pendingDestroys_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponentDestroys_.emplace_back(&component);
}

// Runs in passes over the hierarchy: collect it, disable every live component, call onDestroy on
// those that awoke, then unlink the root and free. Objects are held as Refs and looked up again in
// each pass, because a callback may have freed some.
void Engine::destroyNow(GameObject& root) {
  // Callbacks first, on the whole hierarchy, then the memory.
  std::vector<Ref<GameObject>> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Marked before any callback runs, so a callback that calls destroy() on an object in this
    // tree queues nothing.
    o->destroying_ = true;
    tree.emplace_back(o);
    for (GameObject* c : o->transform_.children_) stack.push_back(c);
  }
  for (Ref<GameObject>& ref : tree) {
    if (GameObject* o = ref.get()) {
      routines_.stopOnObject(o->slot_);
      // Indexed, with the size read each time, because a callback may add components and so
      // invalidate iterators.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.live_) {
          // Cleared before the callback so that a nested destroy cannot run onDisable a second
          // time.
          c.live_ = false;
          c.onDisable();
        }
      }
    }
  }
  for (Ref<GameObject>& ref : tree) {
    if (GameObject* o = ref.get()) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        c.destroying_ = true;
        if (c.awoken_) {
          c.awoken_ = false;
          c.onDestroy();
        }
      }
    }
  }
  if (GameObject* o = Ref<GameObject>(&root).get()) {
    if (o->transform_.parent_) {
      auto& siblings = o->transform_.parent_->transform_.children_;
      siblings.erase(std::find(siblings.begin(), siblings.end(), o));
    } else if (o->scene_) {
      auto& roots = o->scene_->roots;
      roots.erase(std::find(roots.begin(), roots.end(), o));
    }
    freeTree(*o);
  }
}

// Children go first. Only the root was unlinked by destroyNow, so the children_ lists walked here
// stay unchanged.
void Engine::freeTree(GameObject& object) {
  for (GameObject* child : object.transform_.children_) freeTree(*child);
  for (auto& c : object.components_) componentSlots_.remove(c->slot_);
  if (!object.components_.empty()) phaseListsDirty_ = true;
  objectSlots_.remove(object.slot_);
  // Swap-remove from the engine's list; the unique_ptr frees the object and its components.
  const size_t index = object.engineIndex_;
  // Holds the object until this function returns, so its destructors run once objects_ is
  // consistent again. Freeing index 1 of 5 moves the object at 4 into 1 and sets its engineIndex_
  // to 1.
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->engineIndex_ = index;
  }
  objects_.pop_back();
}

void Engine::destroyComponentNow(Component& c) {
  routines_.stopOwnedBy(Ref<Component>(&c));
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  GameObject& owner = *c.owner_;
  // Searched for only after the callbacks, which may have changed the owner's component list.
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it == owner.components_.end()) return;
  componentSlots_.remove(c.slot_);
  phaseListsDirty_ = true;
  owner.components_.erase(it);
}

void Engine::sweepDestroyed() {
  // Callbacks may destroy more; keep going until nothing is left.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Taken into a local list so that requests made by callbacks land in the emptied member and
    // wait for the next round, leaving this loop's vector alone.
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (Ref<Component>& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (Ref<GameObject>& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
  }
  // Ids of freed components stay in the per-frame lists until this one pass drops those whose slot
  // no longer resolves, which saves searching the lists at each removal.
  if (phaseListsDirty_) {
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
      std::erase_if(*list, [this](SlotId id) { return detail::lookUp(componentSlots_, id) == nullptr; });
    phaseListsDirty_ = false;
  }
}

}  // namespace engine
