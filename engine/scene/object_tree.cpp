// The object tree: creating objects and attaching components, activation as objects and
// components are switched on and off, parents and scenes, and finding objects.
#include "engine/scene/engine.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cassert>

namespace engine {

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  // make_unique can't reach the private constructor.
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& object = *owned;
  object.name_ = std::move(name);
  object.transform_.owner_ = &object;
  object.slot_ = objectSlots_.add(&object);
  object.instanceId_ = nextInstanceId_++;
  object.engineIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    object.scene_ = parent->scene_;
    parent->transform_.children_.push_back(&object);
    object.transform_.parent_ = parent;
    // A new object is active itself, so its effective state is simply its parent's.
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    object.scene_ = scenes_->active_.get();
    object.scene_->roots.push_back(&object);
    object.activeInHierarchy_ = true;
  }
  return object;
}

void Engine::attach(GameObject& object, std::unique_ptr<Component> owned) {
  Component& component = *owned;
  component.owner_ = &object;
  component.slot_ = componentSlots_.add(&component);
  component.instanceId_ = nextInstanceId_++;
  object.components_.push_back(std::move(owned));
  // The phase lists hold slot ids, not pointers; runPhase looks each one up and skips those that
  // are gone, not live or not started.
  const uint32_t mask = component.callbackMask();
  if (mask & kFixedUpdate) fixedUpdates_.push_back(component.slot_);
  if (mask & kUpdate) updates_.push_back(component.slot_);
  if (mask & kLateUpdate) lateUpdates_.push_back(component.slot_);
  // Last, because it may run awake and onEnable, which need the owner, slot and list entries in
  // place.
  refresh(component);
}

void Engine::refresh(Component& component) {
  if (batchDepth_ > 0) {
    batchQueue_.emplace_back(&component);
    return;
  }
  applyRefresh(component);
}

// Brings a component in line with its flags and its object's state. It compares before acting, so
// repeated calls with nothing changed run no callback.
void Engine::applyRefresh(Component& c) {
  // A destroying component that is still live goes on, so that it gets its onDisable.
  if (c.destroying_ && !c.live_) return;
  // awake runs once, on the first refresh with an active object, even if the component is
  // disabled.
  if (!c.awoken_ && c.owner_->activeInHierarchy_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have changed the object, so decide afterwards.
  const bool shouldBeLive = c.awoken_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroying_;
  if (shouldBeLive && !c.live_) {
    // Set before the callback, so a refresh from within onEnable doesn't enter it again.
    c.live_ = true;
    // Switching off and on before start queues it twice; runPendingStarts skips the second through
    // started_.
    if (!c.started_) pendingStarts_.emplace_back(&c);
    c.onEnable();
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Engine::endBatch() {
  // Only the outermost batch applies the queue.
  if (--batchDepth_ > 0) return;
  // Moved out first, because the callbacks may open batches and queue more.
  std::vector<Ref<Component>> queue = std::move(batchQueue_);
  batchQueue_.clear();
  for (Ref<Component>& ref : queue)
    if (Component* c = ref.get()) applyRefresh(*c);
}

void Engine::updateActiveInHierarchy(GameObject& object) {
  const GameObject* parent = object.transform_.parent_;
  const bool now = object.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
  // Descendants depend on this object only through its effective state, so an unchanged one ends
  // the walk.
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  // Routines stop before any onDisable runs.
  if (!now) routines_.stopOnObject(object.slot_);
  // The callbacks below may remove this object, so the handle is checked before its children are
  // touched.
  const Ref<GameObject> self(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) refresh(*object.components_[i]);
  if (!self) return;
  // A copy, since callbacks may reparent children; those that have left are skipped.
  const std::vector<GameObject*> children = object.transform_.children_;
  for (GameObject* child : children)
    if (child->transform_.parent_ == &object) updateActiveInHierarchy(*child);
}

void Engine::setParent(GameObject& child, GameObject* parent) {
  Transform& t = child.transform_;
  if (t.parent_ == parent) return;
  // Walks up from the new parent. Meeting the child there would close a loop, and every walk to
  // the root would then never end.
  for (const GameObject* p = parent; p; p = p->transform_.parent_)
    if (p == &child) {
      log::error("Cannot make \"{}\" a child of its own descendant \"{}\"; the parent stays as it was", child.name_,
                 parent->name_);
      return;
    }
  if (t.parent_) {
    auto& siblings = t.parent_->transform_.children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &child));
  } else if (child.scene_) {
    auto& roots = child.scene_->roots;
    roots.erase(std::find(roots.begin(), roots.end(), &child));
  }
  t.parent_ = parent;
  // The local values are unchanged but the world pose may not be, so followers must see a newer
  // version.
  t.stamp();
  // An object that loses its parent joins the active scene, not the one it was in.
  Scene* scene = parent ? parent->scene_ : scenes_->active_.get();
  if (parent) {
    parent->transform_.children_.push_back(&child);
  } else {
    scene->roots.push_back(&child);
  }
  if (child.scene_ != scene) {
    std::vector<GameObject*> stack{&child};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = scene;
      for (GameObject* c : o->transform_.children_) stack.push_back(c);
    }
  }
  // Comes after all links are settled, because it can run callbacks that look at the tree.
  updateActiveInHierarchy(child);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform_.parent_) root = root->transform_.parent_;
  if (root != &object)
    log::warn("Keeping \"{}\" alive keeps its whole hierarchy from \"{}\"", object.name_, root->name_);
  // Scenes hold whole trees by their root, so the root is what moves.
  moveToScene(*root, *scenes_->keptAlive_);
}

// Takes roots only. Activation and poses stay as they are, so no callbacks run.
void Engine::moveToScene(GameObject& root, Scene& scene) {
  assert(!root.transform_.parent_);
  if (root.scene_ == &scene) return;
  auto& roots = root.scene_->roots;
  roots.erase(std::find(roots.begin(), roots.end(), &root));
  scene.roots.push_back(&root);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = &scene;
    for (GameObject* c : o->transform_.children_) stack.push_back(c);
  }
}

void Engine::forEachLoadedObject(const std::function<void(GameObject&)>& visit) const {
  for (const Scene* scene : scenes_->loadedScenes()) {
    // Pushed in reverse so that objects pop in sibling order: roots A and B, with C and D under A,
    // are visited as A, C, D, B. The stack holds plain pointers, so visit must not free objects.
    std::vector<GameObject*> stack(scene->roots.rbegin(), scene->roots.rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      visit(*o);
      const auto& children = o->transform_.children_;
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
}

GameObject* Engine::find(std::string_view pathOrName) const {
  GameObject* found = nullptr;
  const bool byPath = pathOrName.find('/') != std::string_view::npos;
  forEachLoadedObject([&](GameObject& o) {
    // The walk can't stop early, so later objects are passed over once there is a match. Inactive
    // objects are never found.
    if (found || !o.activeInHierarchy_) return;
    // A path must match in full from the root, while a bare name matches at any depth.
    if (byPath ? o.path() == pathOrName : o.name_ == pathOrName) found = &o;
  });
  return found;
}

}  // namespace engine
