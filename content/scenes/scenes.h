// The game's scene recipes: "Loading" (first), "Home" and "GamePlay". Registering them also
// registers the catalogues they use and the start hook that runs before the first scene.
#pragma once

namespace content {

void registerScenes();

}  // namespace content
