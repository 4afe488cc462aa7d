// Everything an editor would have authored: scene recipes, templates and data, registered by path.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers every scene and resource recipe; call once before the first engine starts.
void registerContent();

// Goes straight to a scene once the first scene's kept-alive objects exist (for runs that skip
// the menus). "GamePlay" takes the drink's ElementId and a mode: play, buffet or drink.
// False, with a message on stderr, for a scene no recipe builds.
bool startScene(engine::Engine& engine, const std::string& scene, const std::optional<std::string>& drink,
                const std::optional<std::string>& mode);

}  // namespace content
