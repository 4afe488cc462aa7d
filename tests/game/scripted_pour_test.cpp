// The scripted run of the gameplay scene, played in-process: the pour controls pressed like a
// finger would, the cup filled until the level sensor calls it full, then drained by laying the
// phone flat. The script is the one the headless app runs.
#include "engine/scene/resources.h"
#include "engine/script/script.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/ui_commands.h"
#include "engine/ui/ui_system.h"
#include "game/CheckWaterLevel.h"
#include "tests/game/gameplay_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

// "expect tagged TAG MIN [MAX]": the number of active objects with that tag lies in [MIN, MAX].
void addExpectTagged(engine::ScriptRunner& runner, engine::Engine& engine) {
  runner.addCommand("expect tagged", engine::ScriptRunner::argCount(2, 3), [&engine](const engine::ScriptCommand& c) {
    int count = 0;
    engine.forEachLoadedObject(
        [&](engine::GameObject& o) { count += o.activeInHierarchy() && o.compareTag(c.args[0]); });
    const int min = std::stoi(c.args[1]), max = c.args.size() > 2 ? std::stoi(c.args[2]) : INT_MAX;
    if (count >= min && count <= max) return std::string();
    return "expected " + c.args[1] + (c.args.size() > 2 ? " to " + c.args[2] : " or more") + " objects tagged \"" +
           c.args[0] + "\", found " + std::to_string(count);
  });
}

// The UI system for as long as the test runs, and the snapshots written into the test's folder.
struct UiRun {
  explicit UiRun(game_testing::GamePlayScene& scene) : engine(scene.game.engine), ui(engine) {
    engine.addSystem(ui);
    std::filesystem::current_path(scene.folder.path());
  }
  ~UiRun() {
    engine.removeSystem(ui);
    std::filesystem::current_path(previous);
  }
  engine::Engine& engine;
  engine::UiSystem ui;
  std::filesystem::path previous = std::filesystem::current_path();
};

TEST(ScriptedPour, BothPipesFillTheCupThenItDrainsWhenLaidFlat) {
  game_testing::GamePlayScene scene;
  UiRun run(scene);
  engine::UiSystem& ui = run.ui;
  engine::ScriptRunner script;
  engine::addCoreCommands(script, scene.game.engine);
  engine::addUiCommands(script, scene.game.engine, ui);
  if (!script.knows("expect tagged")) addExpectTagged(script, scene.game.engine);
  const auto path = engine::Resources::contentFolder().parent_path() / "tests/app/scripts/gameplay_pour.script";
  const auto text = engine::readWholeFile(path);
  ASSERT_TRUE(text) << path;
  std::string error;
  ASSERT_TRUE(script.load(*text, &error)) << error;

  scene.Load("1", PlayMode::Play);
  bool wasFull = false;
  while (!script.finished() && !script.outcome().failed && !script.quitRequested()) {
    script.runDue(scene.game.engine.time().realtimeSinceStartup);
    scene.Frames(1);
    wasFull = wasFull || scene.Control().checkWaterLevel->WaterLevelEnough();
  }
  EXPECT_FALSE(script.outcome().failed) << script.outcome().message;
  EXPECT_TRUE(wasFull);
  EXPECT_FALSE(scene.Control().checkWaterLevel->WaterLevelEnough());
  EXPECT_TRUE(std::filesystem::exists(scene.folder.path() / "gameplay-full.json"));
}

}  // namespace
