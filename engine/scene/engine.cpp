#include "engine/scene/engine.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/tasks/main_thread.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

Engine* g_current = nullptr;
std::function<void()>& startHook() {
  static std::function<void()> hook;
  return hook;
}
bool g_startHookRan = false;

}  // namespace

namespace detail {
SlotTable<GameObject>& objectSlots() {
  static SlotTable<GameObject> table;
  return table;
}
SlotTable<Component>& componentSlots() {
  static SlotTable<Component> table;
  return table;
}
}  // namespace detail

Engine::Engine() {
  assert(!g_current && "only one engine at a time");
  g_current = this;
  scenes_.reset(new SceneManager(*this));
  resources_.reset(new Resources(*this));
}

Engine::~Engine() {
  // Everything goes, kept-alive objects and templates included, with their callbacks.
  tweens_.clear();
  timers_.clear();
  routines_.clear();
  for (const Scene* scene : {scenes_->active_.get(), scenes_->keptAlive_.get(), scenes_->templates_.get()}) {
    const std::vector<GameObject*> roots = scene->roots;
    for (GameObject* root : roots) destroyNow(*root);
  }
  sweepDestroyed();
  routines_.clear();
  resources_.reset();
  scenes_.reset();
  // Work posted for this engine's objects must not reach the next one.
  MainThread::clear();
  Input::reset();
  g_current = nullptr;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

void Engine::start(const std::string& firstScene) {
  if (!g_startHookRan) {
    g_startHookRan = true;
    if (startHook()) startHook()();
  }
  scenes_->activate(firstScene);
}

// ---- objects ----

GameObject& GameObject::create(std::string name, GameObject* parent) {
  return Engine::current().createObject(std::move(name), parent);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& object = *owned;
  object.name_ = std::move(name);
  object.transform_.owner_ = &object;
  object.slot_ = detail::objectSlots().add(&object);
  object.instanceId_ = nextInstanceId_++;
  object.engineIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    object.scene_ = parent->scene_;
    parent->transform_.children_.push_back(&object);
    object.transform_.parent_ = parent;
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    object.scene_ = scenes_->active_.get();
    object.scene_->roots.push_back(&object);
    object.activeInHierarchy_ = true;
  }
  return object;
}

void GameObject::attach(std::unique_ptr<Component> component) { Engine::current().attach(*this, std::move(component)); }

void Engine::attach(GameObject& object, std::unique_ptr<Component> owned) {
  Component& component = *owned;
  component.owner_ = &object;
  component.slot_ = detail::componentSlots().add(&component);
  component.instanceId_ = nextInstanceId_++;
  object.components_.push_back(std::move(owned));
  const uint32_t mask = component.callbackMask();
  if (mask & kFixedUpdate) fixedUpdates_.push_back(component.slot_);
  if (mask & kUpdate) updates_.push_back(component.slot_);
  if (mask & kLateUpdate) lateUpdates_.push_back(component.slot_);
  refresh(component);
}

void Engine::refresh(Component& component) {
  if (batchDepth_ > 0) {
    batchQueue_.emplace_back(&component);
    return;
  }
  applyRefresh(component);
}

void Engine::applyRefresh(Component& c) {
  if (c.destroying_ && !c.live_) return;
  if (!c.awoken_ && c.owner_->activeInHierarchy_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have changed the object, so decide afterwards.
  const bool shouldBeLive = c.awoken_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroying_;
  if (shouldBeLive && !c.live_) {
    c.live_ = true;
    if (!c.started_) pendingStarts_.emplace_back(&c);
    c.onEnable();
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Engine::endBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Ref<Component>> queue = std::move(batchQueue_);
  batchQueue_.clear();
  for (Ref<Component>& ref : queue)
    if (Component* c = ref.get()) applyRefresh(*c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::current().updateActiveInHierarchy(*this);
}

void Engine::updateActiveInHierarchy(GameObject& object) {
  const GameObject* parent = object.transform_.parent_;
  const bool now = object.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  if (!now) routines_.stopOnObject(object.slot_);
  const Ref<GameObject> self(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) refresh(*object.components_[i]);
  if (!self) return;
  const std::vector<GameObject*> children = object.transform_.children_;
  for (GameObject* child : children)
    if (child->transform_.parent_ == &object) updateActiveInHierarchy(*child);
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::current().refresh(*this);
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
}

void Engine::setParent(GameObject& child, GameObject* parent) {
  Transform& t = child.transform_;
  if (t.parent_ == parent) return;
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
  t.stamp();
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
  updateActiveInHierarchy(child);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform_.parent_) root = root->transform_.parent_;
  if (root != &object) log::warn("Keeping \"{}\" alive keeps its whole hierarchy from \"{}\"", object.name_, root->name_);
  moveToScene(*root, *scenes_->keptAlive_);
}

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
    if (found || !o.activeInHierarchy_) return;
    if (byPath ? o.path() == pathOrName : o.name_ == pathOrName) found = &o;
  });
  return found;
}

// ---- templates ----

GameObject& Engine::copyTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<SlotId, SlotId>>& objects,
                             std::vector<std::pair<SlotId, SlotId>>& components) {
  GameObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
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
class Remapper final : public RefVisitor {
 public:
  Remapper(const std::vector<std::pair<SlotId, SlotId>>& objects, const std::vector<std::pair<SlotId, SlotId>>& components)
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
  ActivationBatch batch(*this);
  std::vector<std::pair<SlotId, SlotId>> objects, components;
  const Vec3 worldPosition = original.transform_.position();
  const float worldRotation = original.transform_.rotation();
  GameObject& copy = copyTree(original, parent, objects, components);
  if (!parent) {
    copy.transform_.localPosition_ = worldPosition;
    copy.transform_.localRotation_ = worldRotation;
  }
  copy.name_ += "(Clone)";
  Remapper remapper(objects, components);
  for (const auto& [from, to] : components) detail::componentSlots().get(to)->visitRefs(remapper);
  return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, float rotationDegrees, GameObject* parent) {
  GameObject* copy = nullptr;
  {
    ActivationBatch batch(*this);
    copy = &instantiate(original, parent);
    copy->transform_.setPosition(position);
    copy->transform_.setRotation(rotationDegrees);
  }
  return *copy;
}

// ---- destruction ----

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

void Engine::destroyNow(GameObject& root) {
  // Callbacks first, on the whole hierarchy, then the memory.
  std::vector<Ref<GameObject>> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    tree.emplace_back(o);
    for (GameObject* c : o->transform_.children_) stack.push_back(c);
  }
  for (Ref<GameObject>& ref : tree) {
    if (GameObject* o = ref.get()) {
      routines_.stopOnObject(o->slot_);
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.live_) {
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

void Engine::freeTree(GameObject& object) {
  for (GameObject* child : object.transform_.children_) freeTree(*child);
  for (auto& c : object.components_) detail::componentSlots().remove(c->slot_);
  if (!object.components_.empty()) phaseListsDirty_ = true;
  detail::objectSlots().remove(object.slot_);
  // Swap-remove from the engine's list; the unique_ptr frees the object and its components.
  const size_t index = object.engineIndex_;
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
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it == owner.components_.end()) return;
  detail::componentSlots().remove(c.slot_);
  phaseListsDirty_ = true;
  owner.components_.erase(it);
}

void Engine::sweepDestroyed() {
  // Callbacks may destroy more; keep going until nothing is left.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (Ref<Component>& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (Ref<GameObject>& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
  }
  if (phaseListsDirty_) {
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
      std::erase_if(*list, [](SlotId id) { return detail::componentSlots().get(id) == nullptr; });
    phaseListsDirty_ = false;
  }
}

// ---- frame ----

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Ref<Component>& ref : starts) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->live_) continue;  // a disabled one is queued again by its onEnable
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::runPhase(std::vector<SlotId>& list, void (Component::*callback)()) {
  // Components added during the phase join next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = detail::componentSlots().get(list[i]);
    if (c && c->live_ && c->started_) (c->*callback)();
  }
}

void Engine::runDelayedCalls() {
  if (!delayedCalls_.empty()) {
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& call) {
      if (call.dueTime > time_.time) return false;
      due.push_back(std::move(call));
      return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) { return a.dueTime < b.dueTime; });
    for (DelayedCall& call : due) {
      Component* c = call.component.get();
      if (!c || !c->invokables_) continue;
      auto it = c->invokables_->find(call.name);
      if (it != c->invokables_->end()) it->second();
    }
  }
  if (!delayedDestroys_.empty()) {
    std::vector<Ref<GameObject>> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
      if (d.dueTime > time_.time) return false;
      due.push_back(d.object);
      return true;
    });
    for (Ref<GameObject>& ref : due)
      if (GameObject* o = ref.get()) destroy(*o);
  }
}

void Engine::frame(float realSeconds) {
  TimeState& t = time_;
  t.unscaledDeltaTime = std::min(std::max(realSeconds, 0.f), t.maximumDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtimeSinceStartup += std::max(realSeconds, 0.f);
  ++t.frameCount;
  auto syncClock = [&] { routines_.setClock({t.frameCount, t.time, t.realtimeSinceStartup}); };
  syncClock();

  // 1. Input, then what workers and services handed back.
  for (EngineSystem* s : systems_) s->pollInput();
  Input::beginFrame();
  for (EngineSystem* s : systems_) s->beginFrame();
  MainThread::drain();

  // 2. Scene activation and starts.
  scenes_->processPending();
  runPendingStarts();

  // 3. Fixed steps: none while the time scale is 0.
  fixedAccumulator_ += t.deltaTime;
  const float step = t.fixedDeltaTime;
  while (step > 0 && fixedAccumulator_ + 1e-6 >= step) {
    fixedAccumulator_ -= step;
    t.fixedTime += step;
    runPendingStarts();
    t.inFixedStep = true;
    runPhase(fixedUpdates_, &Component::fixedUpdate);
    for (EngineSystem* s : systems_) s->physicsStep(step);
    routines_.resume(true);
    t.inFixedStep = false;
  }

  // 4. Update, routines, delayed calls, late update.
  runPendingStarts();
  runPhase(updates_, &Component::update);
  syncClock();
  routines_.resume(false);
  runDelayedCalls();
  timers_.tick(t.deltaTime, t.unscaledDeltaTime);
  tweens_.tick(t.deltaTime, t.unscaledDeltaTime);
  runPhase(lateUpdates_, &Component::lateUpdate);
  for (EngineSystem* s : systems_) s->endUpdate();

  // 5. Render, then the frame's destroys.
  for (EngineSystem* s : systems_) s->render();
  sweepDestroyed();
}

void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

void Engine::forEachLiveComponent(const std::function<void(Component&)>& visit) {
  std::vector<Ref<Component>> live;
  forEachLoadedObject([&](GameObject& o) {
    for (auto& c : o.components_)
      if (c->live_) live.emplace_back(c.get());
  });
  for (Ref<Component>& ref : live)
    if (Component* c = ref.get()) visit(*c);
}

void Engine::setSaveHook(std::string name, std::function<void()> save) {
  const auto same = std::find_if(saveHooks_.begin(), saveHooks_.end(), [&](const auto& h) { return h.first == name; });
  if (same != saveHooks_.end()) same->second = std::move(save);
  else saveHooks_.emplace_back(std::move(name), std::move(save));
}

void Engine::saveEverything() {
  if (prefs_) prefs_->save();
  for (const auto& [name, save] : saveHooks_) save();
}

void Engine::setApplicationPaused(bool paused) {
  forEachLiveComponent([&](Component& c) { c.onApplicationPause(paused); });
  if (paused) saveEverything();
}

void Engine::setApplicationFocused(bool focused) {
  forEachLiveComponent([&](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  forEachLiveComponent([](Component& c) { c.onApplicationQuit(); });
  saveEverything();
}

// ---- Component ----

Component::~Component() = default;

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_->activeInHierarchy_) {
    log::error("Cannot start a routine on \"{}\": the object is inactive", owner_->name_);
    return {};
  }
  return Engine::current().routines_.start(std::move(routine), Ref<Component>(this), owner_->slot_);
}

void Component::stopRoutine(RoutineHandle routine) { Engine::current().routines_.stop(routine); }

void Component::stopAllRoutines() { Engine::current().routines_.stopOwnedBy(Ref<Component>(this)); }

void Component::registerInvokable(std::string name, std::function<void()> call) {
  if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*invokables_)[std::move(name)] = std::move(call);
}

void Component::invoke(std::string_view name, float delaySeconds) {
  if (!invokables_ || !invokables_->contains(std::string(name))) {
    log::error("\"{}\" has no operation named \"{}\" to invoke; register it first", owner_->name_, name);
    return;
  }
  Engine& e = Engine::current();
  e.delayedCalls_.push_back({Ref<Component>(this), std::string(name), e.time_.time + std::max(delaySeconds, 0.f)});
}

// ---- Time ----

float Time::deltaTime() {
  const TimeState& t = Engine::current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(scale, 0.f); }
double Time::time() {
  const TimeState& t = Engine::current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Engine::current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::current().time().realtimeSinceStartup; }
uint64_t Time::frameCount() { return Engine::current().time().frameCount; }
int Time::targetFrameRate() { return Engine::current().time().targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) { Engine::current().time().targetFrameRate = framesPerSecond; }

}  // namespace engine
