// Ends a drop's life: after a set time, or as soon as it leaves the pipes' bounds (with the drinking
// sound while the phone is tilted). The pipe writes these fields into the drop template, so every
// drop carries the values of the pour it came from.
#pragma once

#include "engine/scene/component.h"

class DropDestroyer : public engine::Behaviour<DropDestroyer> {
 public:
  float destroyAfterSeconds = -1;  // seconds of game time after the drop starts; -1 (or less): never by time
  bool destroyOutsideBound = false;
  float minX = 0;  // world units
  float maxX = 0;
  float minY = 0;
  float maxY = 0;

  void start() override;
  // The bounds test: four comparisons on the world position, nothing else while inside.
  void update() override;
};
