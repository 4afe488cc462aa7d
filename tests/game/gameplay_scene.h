// The gameplay scene as a run reaches it: the first scene, then "GamePlay" for a drink and a mode,
// with physics and silent audio, frames of 1/60 s, the phone held upright.
#pragma once

#include "content/gameplay/gameplay_layout.h"
#include "content/gameplay/start_game_play.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/sound/sound.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/WaterSpawner.h"
#include "tests/core/test_engine.h"

#include <functional>
#include <string>

namespace game_testing {

class GamePlayScene {
 public:
  GamePlayScene() { engine::Input::setAcceleration({0, -1, 0}); }

  // The first scene and its first frame: the manager's working copies exist afterwards.
  void StartFirstScene() {
    game.engine.start("Loading");
    Frames(1);
  }
  // "GamePlay" for that drink and mode; `prepare` runs on the manager just before the scene loads.
  void Load(const std::string& drinkId = "1", PlayMode mode = PlayMode::Play,
            const std::function<void(GameManager&)>& prepare = {}) {
    if (game.engine.scenes().activeSceneName().empty()) StartFirstScene();
    if (prepare) prepare(*GameManager::Instance());
    content::startGamePlay(game.engine, drinkId, mode);
    for (int i = 0; i < 4 && game.engine.scenes().activeSceneName() != "GamePlay"; ++i) Frames(1);
  }
  // Frames with the log on: the start-up switches it off, and the tests read what the game logs.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::log::setEnabled(true);
      game.engine.frame(kFrame);
    }
    engine::log::setEnabled(true);
  }

  GamePlayControl& Control() const { return *GamePlayControl::instance; }
  WaterSpawner& Left() const { return *Control().leftWaterSpawner; }
  WaterSpawner& Right() const { return *Control().rightWaterSpawner; }
  GameManager& Manager() const { return *GameManager::Instance(); }
  int LiveDrops() const {
    int count = 0;
    for (WaterSpawner* pipe : {&Left(), &Right()})
      if (engine::GameObject* drops = pipe->DropsParent().get())
        for (engine::GameObject* drop : drops->transform().children()) count += !drop->isDestroying();
    return count;
  }

  engine::testing::TempFolder folder;
  GameEngine game{folder.path()};
  engine::PhysicsSystem physics{game.engine};
  engine::AudioSystem audio{game.engine, false};
};

}  // namespace game_testing
