// For the benches' bare-backend scenes: making and tearing down a Chipmunk space filled by hand.
#pragma once

#include "engine/physics/physics.h"

#include <chipmunk/chipmunk.h>

#include <vector>

// A new space; the backend's banner stays out of the bench's output (its JSON on stdout).
inline cpSpace* newBareSpace() {
  engine::PhysicsWorld::muteBackendBanner();
  return cpSpaceNew();
}

// Frees the space, every shape in it and the given bodies. The bodies are woken first: Chipmunk's
// own wake-up on free misses some sleeping groups and leaks them.
inline void freeBareSpace(cpSpace* space, const std::vector<cpBody*>& bodies) {
  for (cpBody* b : bodies) cpBodyActivate(b);
  std::vector<cpShape*> shapes;
  cpSpaceEachShape(
      space, [](cpShape* shape, void* out) { static_cast<std::vector<cpShape*>*>(out)->push_back(shape); }, &shapes);
  cpSpaceFree(space);
  for (cpShape* s : shapes) cpShapeFree(s);
  for (cpBody* b : bodies) cpBodyFree(b);
}
