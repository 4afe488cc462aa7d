// Sits on the trigger child of an ice cube and tells whether that trigger touches settled liquid
// (colliders tagged "Water"), which is when the cube is pushed by its floating force.
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/scene/component.h"

class CheckSinkIn : public engine::Behaviour<CheckSinkIn> {
 public:
  bool sinkIn = false;  // the trigger overlaps liquid

  // Set again every physics step while a settled drop overlaps.
  void onTriggerStay(engine::Collider& other) override;
  // Cleared when a settled drop leaves, or when an overlapping collider is destroyed (its tag can
  // no longer be read; a remaining drop sets the flag again at the next step).
  void onTriggerExit(engine::Collider* other) override;
};
