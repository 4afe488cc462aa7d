// For the benches' bare-backend scenes: making and tearing down a Chipmunk space filled by hand.
#pragma once

#include "engine/physics/physics.h"

#include <chipmunk/chipmunk.h>
// Its header has no C++ linkage block of its own.
extern "C" {
#include <chipmunk/cpHastySpace.h>
}

#include <vector>

// A new space; the backend's banner stays out of the bench's output (its JSON on stdout).
inline cpSpace* newBareSpace() {
  engine::PhysicsWorld::muteBackendBanner();
  return cpSpaceNew();
}

// A space whose solver runs on that many threads; stepped with cpHastySpaceStep.
inline cpSpace* newHastySpace(int threads) {
  engine::PhysicsWorld::muteBackendBanner();
  cpSpace* space = cpHastySpaceNew();
  cpHastySpaceSetThreads(space, static_cast<unsigned long>(threads));
  return space;
}

// Frees the space, every shape in it and the given bodies. The bodies are woken first: Chipmunk's
// own wake-up on free misses some sleeping groups and leaks them.
inline void freeBareSpace(cpSpace* space, const std::vector<cpBody*>& bodies, bool hasty = false) {
  for (cpBody* b : bodies) cpBodyActivate(b);
  std::vector<cpShape*> shapes;
  cpSpaceEachShape(
      space, [](cpShape* shape, void* out) { static_cast<std::vector<cpShape*>*>(out)->push_back(shape); }, &shapes);
  if (hasty)
    cpHastySpaceFree(space);
  else
    cpSpaceFree(space);
  for (cpShape* s : shapes) cpShapeFree(s);
  for (cpBody* b : bodies) cpBodyFree(b);
}
