// The game's scene recipes: "Loading" (first), "Home" and "GamePlay".
#pragma once

namespace content {

void registerScenes();

}  // namespace content
