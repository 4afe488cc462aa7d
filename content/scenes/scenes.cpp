#include "content/scenes/scenes.h"

#include "engine/scene/scene.h"

namespace content {

void registerScenes() {
  // The first scene; it fills up as the start-up and menus arrive.
  engine::SceneManager::registerScene("Loading", [] {});
}

}  // namespace content
