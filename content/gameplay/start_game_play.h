// Starting a run straight in the gameplay scene, past the menus: the drink and mode the menu would
// have chosen are set on the game manager, then "GamePlay" loads.
#pragma once

#include "game/PlayMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// "play", "buffet" or "drink"; nothing for any other text.
std::optional<PlayMode> playModeFromName(std::string_view name);

// Call after the first scene has been built (its kept-alive game manager exists). On the next
// frame, once the manager has made its working copies, the drink with that ElementId and the mode
// are chosen and "GamePlay" is asked for; it loads on the frame after. An empty id chooses the
// menu's first drink; an id no drink has is logged as an error and the first drink is chosen too.
void startGamePlay(engine::Engine& engine, const std::string& drinkId, PlayMode mode);

}  // namespace content
