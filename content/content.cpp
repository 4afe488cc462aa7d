#include "content/content.h"

#include "content/scenes/scenes.h"
#include "engine/scene/engine.h"

#include <cstdio>

namespace content {

void registerContent() { registerScenes(); }

bool startScene(engine::Engine& engine, const std::string& scene, const std::optional<std::string>& /*drink*/,
                const std::optional<std::string>& /*mode*/) {
  if (!engine::SceneManager::hasScene(scene)) {
    std::fprintf(stderr, "vondrake: no scene named \"%s\"\n", scene.c_str());
    return false;
  }
  engine.scenes().loadScene(scene);
  return true;
}

}  // namespace content
