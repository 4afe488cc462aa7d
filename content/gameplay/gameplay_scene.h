// The scene "GamePlay": camera, pipes and pour controls, the liquid's render quad, the level
// sensor, the spawners for cup, toppings and ready-made drink, the cup and topping lists, and the
// controller that sets them up for the chosen drink and mode.
#pragma once

namespace content {

// The scene recipe; runs while the scene loads.
void buildGamePlayScene();

}  // namespace content
