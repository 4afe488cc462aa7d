// Steps a world and keeps every contact event of those steps, in order.
#pragma once

#include <vector>

#include "engine/physics/physics.h"

namespace engine {

inline std::vector<ContactEvent> stepCollecting(PhysicsWorld& world, float dt, int steps) {
  std::vector<ContactEvent> all;
  for (int i = 0; i < steps; ++i) {
    world.step(dt);
    all.insert(all.end(), world.events().begin(), world.events().end());
  }
  return all;
}

}  // namespace engine
