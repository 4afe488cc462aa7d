/*
 * Carries a chosen drink and mode into the gameplay scene by way of a throwaway component.
 * startGamePlay only stores the request on it; its start later resolves the drink, writes both
 * choices to the game manager and asks for the scene.
 */
#include "content/gameplay/start_game_play.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "game/GameManager.h"

namespace content {
namespace {

// Lives for one frame in the first scene: its start runs after the game manager's, which made the
// working copies the choice is made from.
class GamePlayStarter : public engine::Behaviour<GamePlayStarter> {
 public:
  std::string drinkId;
  PlayMode mode = PlayMode::Play;

  void start() override {
    GameManager* manager = GameManager::Instance();
    // An empty menu ends the attempt too, since the fallback below takes front() of the list.
    if (!manager || manager->ElementDatas.empty()) {
      engine::log::error("The gameplay scene cannot start: {}; staying in \"{}\"",
                         manager ? "the drink menu is empty" : "no game manager is loaded",
                         engine::Engine::current().scenes().activeSceneName());
      engine::destroy(gameObject());
      return;
    }
    // An empty id skips the lookup, so only an id that was given and not found is logged.
    std::shared_ptr<ElementData> drink = drinkId.empty() ? nullptr : manager->GetElementData(drinkId);
    if (!drink) {
      drink = manager->ElementDatas.front();
      if (!drinkId.empty())
        engine::log::error("No drink has the id \"{}\"; making drink \"{}\" instead", drinkId, drink->ElementId);
    }
    // Both choices are written before the load is requested.
    manager->selectedElementData = drink;
    manager->playMode = mode;
    engine::Engine::current().scenes().loadScene("GamePlay");
    engine::destroy(gameObject());
  }
};

}  // namespace

// The match is exact and case-sensitive: "Play" gives nothing.
std::optional<PlayMode> playModeFromName(std::string_view name) {
  if (name == "play") return PlayMode::Play;
  if (name == "buffet") return PlayMode::Buffet;
  if (name == "drink") return PlayMode::Drink;
  return std::nullopt;
}

void startGamePlay(engine::Engine& engine, const std::string& drinkId, PlayMode mode) {
  auto& starter = engine.createObject("GamePlayStarter").addComponent<GamePlayStarter>();
  starter.drinkId = drinkId;
  starter.mode = mode;
}

}  // namespace content
