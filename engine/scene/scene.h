// Scenes: named recipes that build a set of objects. Loading one replaces the active scene,
// except for objects kept alive across loads. A background load can hold its activation back.
#pragma once

#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

struct Scene {
  std::string name;
  int handle = 0;                  // distinct for every load
  std::vector<GameObject*> roots;  // in creation order
};

// A background scene load. Progress rises to 0.9 and stays there while activation is held back;
// done only once the scene has activated.
class SceneLoad final : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
};

using SceneRecipe = std::function<void()>;

class SceneManager {
 public:
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Recipes are process-wide: register them once, before the first engine starts.
  static void registerScene(std::string name, SceneRecipe recipe);
  static bool hasScene(std::string_view name);

  // Replaces the active scene at the start of the next frame.
  void loadScene(std::string name);
  // Null, with a logged error, for a scene no recipe builds.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);

  const Scene& activeScene() const { return *active_; }
  const std::string& activeSceneName() const { return active_->name; }
  // The active scene and the kept-alive objects, in that order.
  std::vector<const Scene*> loadedScenes() const;

  using SceneListener = std::function<void(const Scene&)>;
  int addSceneLoaded(SceneListener listener);
  int addSceneUnloaded(SceneListener listener);
  void removeListener(int id);

 private:
  friend class Engine;
  friend class Resources;
  explicit SceneManager(Engine& engine);

  // Frame step: pending loads advance, and at most one scene activates.
  void processPending();
  void activate(const std::string& name);
  std::unique_ptr<Scene> newScene(std::string name);

  Engine& engine_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> keptAlive_;  // "DontDestroyOnLoad"
  std::unique_ptr<Scene> templates_;  // live templates; never shown, never unloaded
  std::string pendingLoad_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  struct Listener {
    int id;
    bool loaded;
    SceneListener call;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  int nextHandle_ = 1;
};

}  // namespace engine
