// Switches its object off, or gives it back to the object pool, `time` seconds of game time after
// each enabling. Switching the object off earlier drops the pending step (its routines stop with
// it), and the next enabling waits the full time again.
#pragma once

#include "engine/scene/component.h"

class DisableMe : public engine::Behaviour<DisableMe> {
 public:
  // Set by the scene.
  bool isPool = false;  // give the object back to SimplePool instead of deactivating it
  float time = 0;       // seconds of game time; 0 still waits for the next frame

  void onEnable() override;
  void onDestroy() override { stopAllRoutines(); }
  // With isPool, SimplePool::Despawn of the object (which destroys, with a logged error, an object
  // no pool made); otherwise the object is deactivated.
  void DisableHandle();
};
