/*
 * Names the gameplay scene's physics layers and sets which of them may touch.
 */
#include "content/gameplay/gameplay_layout.h"

#include "engine/physics/physics.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/layers.h"

namespace content::gameplay {

void nameLayers() {
  engine::Layers::setName(kCupLayer, "Cup");
  engine::Layers::setName(kToppingLayer, "Topping");
  engine::Layers::setName(kToppingSensorLayer, "ToppingSensor");
}

void applyCollisionMatrix() {
  engine::Physics2D::setLayerCollision(kToppingLayer, kWaterLayer, false);
  // Goes through every layer, the sensor's own included, so a pair left on earlier is switched off
  // unless it is with water.
  for (int layer = 0; layer < static_cast<int>(engine::kLayerCount); ++layer)
    engine::Physics2D::setLayerCollision(kToppingSensorLayer, layer, layer == kWaterLayer);
}

}  // namespace content::gameplay
