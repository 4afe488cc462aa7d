// Where things sit in the gameplay scene and which physics layers they use: shared by the scene,
// the templates it places and the tests and benchmarks that measure them. World units, origin at
// the centre of the view; the main camera shows y from -5 to 5.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/layers.h"

namespace content::gameplay {

// Physics layers. Drops are on "Water". Toppings pass through drops (they feel the liquid
// through the sink test and the ice cubes' triggers) but land on cups and on each other; the ice
// cubes' triggers see only drops. Everything else (the Drink mode screen edge) is on "Default".
inline constexpr int kWaterLayer = engine::Layers::kWater;
inline constexpr int kCupLayer = 8;             // "Cup": cup walls and bottoms
inline constexpr int kToppingLayer = 9;         // "Topping": topping bodies
inline constexpr int kToppingSensorLayer = 10;  // "ToppingSensor": ice cubes' liquid triggers

// Names the gameplay layers (process-wide; the engine names "Water" itself).
void nameLayers();
// The collision matrix above, on the running physics world.
void applyCollisionMatrix();

inline constexpr float kCameraSize = 5;  // half the view's height
// The liquid's own view, a camera that is never drawn: its half height covers the pipes' bounds on both axes
// at 9:16, so drops leaving the screen stay visible until the bounds take them.
inline constexpr float kLiquidViewSize = 7.5f;

inline constexpr float kFillLineY = 0;         // the level sensor's ray; every cup is placed to fill up to it
inline constexpr float kSensorRayStartX = -6;  // left of the view; the ray reaches 20 units to the right
inline constexpr engine::Vec2 kCupSpawner{0, 0};
inline constexpr engine::Vec2 kToppingSpawner{0, 2.6f};
// Buffet's ready-made drink (the centre of its glass): under the cup list, above the right pour
// control, and right of the widest cup.
inline constexpr engine::Vec2 kDrinkParent{2.2f, -2.5f};
// The pipes' nozzles and pour settings are data: content/data/pipe_settings.h.

// Sorting orders in the "Default" sorting layer, back to front.
inline constexpr int kCupOrder = 0;
inline constexpr int kLiquidOrder = 10;
// Over the liquid: a candy under the surface and an ice cube in it stay plainly visible (the ice's
// own glassy picture lets the liquid show through it).
inline constexpr int kToppingOrder = 15;
inline constexpr int kPipeOrder = 20;

}  // namespace content::gameplay
