// The level sensor of the gameplay scene: a horizontal ray at the fill line. The cup counts as full
// once settled drops (tagged "Water") have lain on the line for checkDuration without a break.
#pragma once

#include "engine/scene/component.h"

class CheckWaterLevel : public engine::Behaviour<CheckWaterLevel> {
 public:
  // World units the ray reaches to the right of its start.
  static constexpr float kRayLength = 20;

  void SetPointRayCast(engine::Ref<engine::GameObject> point) { pointRayCast_ = point; }
  // The cup is full; read by the set-up every physics step, Drink mode every frame and each new drop.
  bool WaterLevelEnough() const { return check_; }
  // Forgets what the ray has seen: the cup is not full, and the next hits count from 0.
  void ResetLevel() {
    check_ = false;
    checkTime_ = 0;
  }

  void fixedUpdate() override;
  void visitRefs(engine::RefVisitor& v) override { v(pointRayCast_); }

 private:
  engine::Ref<engine::GameObject> pointRayCast_;  // start of the ray, set by the scene

 public:
  float checkDuration = 1;  // seconds of physics time of continuous hits before the cup is full

 private:
  bool check_ = false;
  float checkTime_ = 0;  // seconds of physics time the ray has kept seeing liquid
  bool warnedNoPoint_ = false;
};
