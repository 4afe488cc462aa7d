// The engine: owns every scene object, runs the frame loop in a fixed order and the component
// lifecycle. One engine exists at a time; game code reaches it through the free functions below.
#pragma once

#include "engine/containers/enabled_list.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/storage/prefs_store.h"
#include "engine/timer/timer_scheduler.h"
#include "engine/tween/tween_runner.h"

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// A small number for each component type that has an enabled list, the list's place in its engine.
size_t nextEnabledListSlot();
}  // namespace detail

// A module that takes part in the frame (physics, rendering, input, audio). Hooks run in frame order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void pollInput() {}                     // device events, before the frame's input state is settled
  virtual void beginFrame() {}                    // after input is settled, before anything else
  virtual void physicsStep(float /*seconds*/) {}  // inside each fixed step, after fixedUpdate
  // The frame's last fixed step instead comes in two halves with the frame drawn between them, so
  // a system can step on a worker meanwhile. By default the first half is the whole step.
  virtual void startPhysicsStep(float seconds) { physicsStep(seconds); }
  virtual void finishPhysicsStep() {}
  virtual void endUpdate() {}  // after lateUpdate
  virtual void render() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // Runs once per process before the first scene's components exist.
  static void setStartHook(std::function<void()> hook);
  // Runs the start hook (first engine only) and builds the first scene at once.
  void start(const std::string& firstScene);
  // One frame of realSeconds of real time: input, scene activation, fixed steps, update, render, destroys.
  void frame(float realSeconds);

  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Deep copy with components and field values; handles into the copy point at the copies.
  // With a parent the copy keeps the original's local values, without one its world pose.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, float rotationDegrees,
                          GameObject* parent = nullptr);
  // Deferred to the end of the frame (or that many seconds of game time later); idempotent.
  void destroy(GameObject& object, float delaySeconds = 0);
  void destroy(Component& component);
  void dontDestroyOnLoad(GameObject& object);

  // First match over the loaded scenes in hierarchy order.
  template <class T>
  T* findFirstObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEachLoadedObject([&](GameObject& o) {
      if (!found && (includeInactive || o.activeInHierarchy())) found = o.getComponent<T>();
    });
    return found;
  }
  // An active object by its path from a scene root, "Canvas/Panel/playBtn", or by its name alone.
  GameObject* find(std::string_view pathOrName) const;
  void forEachLoadedObject(const std::function<void(GameObject&)>& visit) const;

  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  RoutineScheduler& routines() { return routines_; }
  TimerScheduler& timers() { return timers_; }
  TweenRunner& tweens() { return tweens_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // The preferences store, saved at pause and quit. Set once at start-up, before the first scene.
  void setPrefs(std::unique_ptr<PrefsStore> prefs) { prefs_ = std::move(prefs); }
  PrefsStore& prefs() {
    assert(prefs_ && "the preferences store is set at start-up");
    return *prefs_;
  }

  // Stores with files of their own save through a hook, run on the main thread at pause and at
  // quit right after the preferences, so nothing set before a pause or a normal exit is lost.
  // A hook set under a name already in use replaces that one.
  void setSaveHook(std::string name, std::function<void()> save);

  // The persistent data folder: preferences, local storage and every file the game writes. Setting
  // it, at a run's start, first removes the temporaries that writes killed in an earlier run left
  // there, whichever store they belonged to.
  void setDataFolder(std::filesystem::path folder);
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  void addSystem(EngineSystem& system);
  void removeSystem(EngineSystem& system);

  void setApplicationPaused(bool paused);
  void setApplicationFocused(bool focused);
  // onApplicationQuit on every live component; the app then ends the loop.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  size_t objectCount() const { return objects_.size(); }

  // The enabled components of type T (cameras, renderers, canvases), in the order they were enabled.
  template <class T>
  EnabledList<T>& enabled() {
    static const size_t slot = detail::nextEnabledListSlot();
    if (slot >= enabledLists_.size()) enabledLists_.resize(slot + 1);
    std::unique_ptr<detail::EnabledListBase>& list = enabledLists_[slot];
    if (!list) list = std::make_unique<EnabledList<T>>();
    return static_cast<EnabledList<T>&>(*list);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Resources;
  friend class ActivationBatch;
  friend class Transform;
  friend detail::SlotTable<GameObject>& detail::objectSlots();
  friend detail::SlotTable<Component>& detail::componentSlots();

  void attach(GameObject& object, std::unique_ptr<Component> component);
  // Brings one component's awake/onEnable/onDisable in line with its object and flag.
  void refresh(Component& component);
  void applyRefresh(Component& component);
  void updateActiveInHierarchy(GameObject& object);
  void setParent(GameObject& child, GameObject* parent);
  void moveToScene(GameObject& root, Scene& scene);
  GameObject& copyTree(const GameObject& original, GameObject* parent, std::vector<std::pair<SlotId, SlotId>>& objects,
                       std::vector<std::pair<SlotId, SlotId>>& components);
  void destroyNow(GameObject& root);
  void destroyComponentNow(Component& component);
  void freeTree(GameObject& object);
  void sweepDestroyed();
  void runPendingStarts();
  void runPhase(std::vector<SlotId>& list, void (Component::*callback)());
  void runDelayedCalls();
  void render();
  void forEachLiveComponent(const std::function<void(Component&)>& visit);
  void saveEverything();
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  detail::SlotTable<GameObject> objectSlots_;
  detail::SlotTable<Component> componentSlots_;
  std::vector<std::unique_ptr<detail::EnabledListBase>> enabledLists_;
  TimeState time_;
  std::unique_ptr<PrefsStore> prefs_;
  std::vector<std::pair<std::string, std::function<void()>>> saveHooks_;
  std::filesystem::path dataFolder_;
  RoutineScheduler routines_;
  TimerScheduler timers_;
  TweenRunner tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<SlotId> fixedUpdates_, updates_, lateUpdates_;
  bool phaseListsDirty_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double dueTime;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  struct DelayedCall {
    Ref<Component> component;
    std::string name;
    double dueTime;
  };
  std::vector<DelayedCall> delayedCalls_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batchQueue_;
  std::vector<EngineSystem*> systems_;
  double fixedAccumulator_ = 0;
  int nextInstanceId_ = 1;
  bool quitRequested_ = false;
};

// Holds awake/onEnable back until the whole hierarchy being built exists (scene loads, copies).
class ActivationBatch {
 public:
  explicit ActivationBatch(Engine& engine) : engine_(engine) { engine_.beginBatch(); }
  ~ActivationBatch() { engine_.endBatch(); }
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;

 private:
  Engine& engine_;
};

// The running engine's enabled components of type T; an empty list while no engine runs (a
// renderer that draws only its screen passes).
template <class T>
EnabledList<T>& enabledComponents() {
  static EnabledList<T> none;
  return Engine::exists() ? Engine::current().enabled<T>() : none;
}

// Shorthands for game code.
inline GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr) {
  return Engine::current().instantiate(original, parent);
}
inline GameObject& instantiate(const GameObject& original, Vec3 position, float rotationDegrees = 0,
                               GameObject* parent = nullptr) {
  return Engine::current().instantiate(original, position, rotationDegrees, parent);
}
// The component of the same type on the copy of the component's object.
template <class T>
T& instantiate(const T& component, GameObject* parent = nullptr) {
  GameObject& copy = Engine::current().instantiate(component.gameObject(), parent);
  return *copy.getComponent<T>();
}
inline void destroy(GameObject& object, float delaySeconds = 0) { Engine::current().destroy(object, delaySeconds); }
inline void destroy(Component& component) { Engine::current().destroy(component); }
inline void dontDestroyOnLoad(GameObject& object) { Engine::current().dontDestroyOnLoad(object); }
template <class T>
T* findFirstObjectOfType(bool includeInactive = false) {
  return Engine::current().findFirstObjectOfType<T>(includeInactive);
}

}  // namespace engine
