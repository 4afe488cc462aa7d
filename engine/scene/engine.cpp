// The engine's own life: the one current engine, start-up, its systems, and what the application
// tells every live component (pause, focus, quit). The rest of Engine is in object_tree.cpp,
// instantiate.cpp, destruction.cpp and frame_loop.cpp.
#include "engine/scene/engine.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/internal/frame_clock.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/main_thread.h"

#include <cassert>

namespace engine {
namespace {

Engine* g_current = nullptr;
std::function<void()>& startHook() {
  static std::function<void()> hook;
  return hook;
}
bool g_startHookRan = false;

// Each engine's handles start at generations of their own, so a handle kept from an earlier engine
// reads empty in the next one instead of reaching whatever took its slot.
uint32_t nextFirstGeneration() {
  static uint32_t engines = 0;
  return (++engines << 20) | 1;
}

}  // namespace

namespace detail {
SlotTable<GameObject>& objectSlots() {
  static SlotTable<GameObject> none;
  return g_current ? g_current->objectSlots_ : none;
}
SlotTable<Component>& componentSlots() {
  static SlotTable<Component> none;
  return g_current ? g_current->componentSlots_ : none;
}
size_t nextEnabledListSlot() {
  static size_t slots = 0;
  return slots++;
}
}  // namespace detail

Engine::Engine() : objectSlots_(nextFirstGeneration()), componentSlots_(nextFirstGeneration()) {
  assert(!g_current && "only one engine at a time");
  g_current = this;
  detail::publishFrameStart(0, 0);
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

void Engine::setDataFolder(std::filesystem::path folder) {
  dataFolder_ = std::move(folder);
  if (dataFolder_.empty()) return;
  if (const int removed = removeStaleTemporaries(dataFolder_); removed > 0)
    log::info("Removed {} temporary file(s) of writes cut off in an earlier run from {}", removed,
              dataFolder_.string());
}

void Engine::setSaveHook(std::string name, std::function<void()> save) {
  const auto same = std::find_if(saveHooks_.begin(), saveHooks_.end(), [&](const auto& h) { return h.first == name; });
  if (same != saveHooks_.end())
    same->second = std::move(save);
  else
    saveHooks_.emplace_back(std::move(name), std::move(save));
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

}  // namespace engine
