// Buoyancy settings that some topping templates carry. Nothing reads them: the floating of ice is
// done by the tilt controller's force.
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/scene/component.h"

#include <cstdint>

class Floater : public engine::Behaviour<Floater> {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;
  float depthBeforeSubmerged = 1;  // world units
  float displacementAmount = 3;
  int32_t floaterCount = 1;
  float waterDrag = 0.99f;
  float waterAngularDrag = 0.5f;

  void visitRefs(engine::RefVisitor& v) override { v(rigidbody); }

 private:
  [[maybe_unused]] float waveHeight_ = -6;  // world units
  [[maybe_unused]] bool isCollison_ = false;
};
