/*
 * Turns a per-step ray test into a steady answer. Each physics step either adds its length to a
 * running time or wipes both time and flag, so one step without liquid undoes the whole wait.
 */
#include "game/CheckWaterLevel.h"

#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "game/ToppingType.h"

void CheckWaterLevel::fixedUpdate() {
  const engine::GameObject* point = pointRayCast_.get();
  bool seen = false;
  if (!point && !warnedNoPoint_) {
    warnedNoPoint_ = true;
    engine::log::error("Level sensor '{}' has no ray point, so the cup never counts as full; set it at the fill line",
                       name());
  }
  if (point) {
    const std::string_view water = ToppingTypeName(ToppingType::Water);
    const uint32_t mask = engine::Layers::mask(engine::Layers::nameToLayer(water));
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::raycastAll(point->transform().position().xy(), {1, 0}, kRayLength, mask)) {
      if (hit.collider && hit.collider->compareTag(water)) {
        seen = true;
        break;
      }
    }
  }
  if (seen) {
    // With checkDuration 1 and a step of 0.02 s, about fifty hits in a row are needed.
    checkTime_ += engine::Time::fixedDeltaTime();
    if (checkTime_ >= checkDuration) check_ = true;
  } else {
    checkTime_ = 0;
    check_ = false;
  }
}
