// For the benches' bare-backend scenes: tearing down a Chipmunk space that we filled by hand.
#pragma once

#include <chipmunk/chipmunk.h>

#include <vector>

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
