/*
 * Queues scene changes and carries them out one at a time in the frame step. A request only checks
 * that a recipe exists and records it; processPending() later picks one scene, and activate()
 * destroys the old one, runs the recipe and tells listeners and components. Because requests are
 * merely queued, callbacks may ask for another scene while one is activating.
 */
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// std::less<> lets hasScene() look up a string_view without building a string.
std::map<std::string, SceneRecipe, std::less<>>& recipes() {
  static std::map<std::string, SceneRecipe, std::less<>> table;
  return table;
}

// A background load reports this much more progress each frame until it is ready.
constexpr float kProgressPerFrame = 0.3f;
// Progress goes 0.3, 0.6, 0.9 over three frames, so activation comes in the fourth at the
// earliest. The clamp makes the last value exactly this constant, which the comparison in
// processPending() relies on.
constexpr float kReadyProgress = 0.9f;

}  // namespace

void SceneManager::registerScene(std::string name, SceneRecipe recipe) {
  recipes()[std::move(name)] = std::move(recipe);
}

bool SceneManager::hasScene(std::string_view name) { return recipes().contains(name); }

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // The nameless scene stands in until the first load, so activeScene() has something to return.
  active_ = newScene("");
  keptAlive_ = newScene("DontDestroyOnLoad");
  templates_ = newScene("Templates");
}

SceneManager::~SceneManager() = default;

std::unique_ptr<Scene> SceneManager::newScene(std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->name = std::move(name);
  scene->handle = nextHandle_++;
  return scene;
}

void SceneManager::loadScene(std::string name) {
  if (!hasScene(name)) {
    log::error("No scene named \"{}\" to load; register its recipe first", name);
    return;
  }
  // One name is held: a second call before the next frame step replaces the first.
  pendingLoad_ = std::move(name);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string name) {
  if (!hasScene(name)) {
    log::error("No scene named \"{}\" to load in the background; register its recipe first", name);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = std::move(name);
  loads_.push_back(load);
  return load;
}

std::vector<const Scene*> SceneManager::loadedScenes() const { return {active_.get(), keptAlive_.get()}; }

int SceneManager::addSceneLoaded(SceneListener listener) {
  // Both kinds of listener draw from one id counter, so removeListener() needs no kind.
  listeners_.push_back({nextListenerId_, true, std::move(listener)});
  return nextListenerId_++;
}

int SceneManager::addSceneUnloaded(SceneListener listener) {
  listeners_.push_back({nextListenerId_, false, std::move(listener)});
  return nextListenerId_++;
}

void SceneManager::removeListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::processPending() {
  // Taken out before anything activates, so a load requested by a recipe or callback stays queued
  // for the next frame step.
  std::string next = std::move(pendingLoad_);
  pendingLoad_.clear();
  std::shared_ptr<SceneLoad> activating;
  for (auto& load : loads_) {
    if (load->progress_ < kReadyProgress) {
      load->progress_ = std::min(kReadyProgress, load->progress_ + kProgressPerFrame);
    } else if (load->allowSceneActivation && !activating && next.empty()) {
      activating = load;
    }
  }
  if (activating) {
    // Removed before activating, since callbacks may add loads; the local pointer keeps this one
    // alive.
    std::erase(loads_, activating);
    activate(activating->sceneName_);
    activating->progress_ = 1;
    // Set last, so listeners called during activation still see isDone() as false.
    activating->done_ = true;
  } else if (!next.empty()) {
    activate(next);
  }
}

void SceneManager::activate(const std::string& name) {
  auto recipe = recipes().find(name);
  if (recipe == recipes().end()) {
    log::error("No scene named \"{}\"; the current scene stays", name);
    return;
  }
  // The old scene goes first, with its callbacks; then its listeners hear of it.
  std::unique_ptr<Scene> old = std::move(active_);
  // Set before the old objects go, so their callbacks can call activeScene(), which already gives
  // the new scene.
  active_ = newScene(name);
  // A copy, so the loop holds even if destroying a root alters the scene's own list.
  const std::vector<GameObject*> roots = old->roots;
  for (GameObject* root : roots) engine_.destroyNow(*root);
  if (!old->name.empty()) {
    const auto listeners = listeners_;
    for (const auto& l : listeners)
      if (!l.loaded) l.call(*old);
  }
  {
    ActivationBatch batch(engine_);
    recipe->second();
  }
  // Copied so that a listener may add or remove listeners. One removed during the round is still
  // called in it.
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    if (l.loaded) l.call(*active_);
  const Scene& loaded = *active_;
  engine_.forEachLiveComponent([&](Component& c) { c.onSceneLoaded(loaded); });
}

}  // namespace engine
