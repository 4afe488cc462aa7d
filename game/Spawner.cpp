/*
 * Searches the scenes only while the cached reference is empty.
 */
#include "game/Spawner.h"

#include "engine/scene/engine.h"

Spawner* Spawner::Instance() {
  if (!instance) instance = engine::Engine::current().findFirstObjectOfType<Spawner>();
  return instance.get();
}
