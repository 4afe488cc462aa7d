// The real gameplay scene, headless, for measuring: the first scene, then "GamePlay" for a drink and
// a mode, with physics and silent audio, optionally drawn by the headless renderer.
#pragma once

#include "content/content.h"
#include "content/gameplay/gameplay_layout.h"
#include "content/gameplay/start_game_play.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/sound/sound.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/ui_system.h"
#include "game/GamePlayControl.h"
#include "game/UiManager.h"
#include "game/WaterSpawner.h"

#include <unistd.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench_gameplay {

constexpr float kFrame = 1.f / 60;
constexpr const char* kLargestCupDrink = "7";  // its start cup, "Cup7", holds the most
constexpr uint64_t kSeed = 1;

// The physics worlds the benches set side by side: Chipmunk as tuned, the same with 10 solver
// iterations (less squashed, but a different fill), and the drops solved apart as a liquid.
struct WorldChoice {
  const char* name;
  engine::WorldDef world;
};
inline std::vector<WorldChoice> worldChoices() {
  engine::WorldDef chipmunk = engine::PhysicsSystem::tunedWorld();
  chipmunk.dropSolver = engine::DropSolver::Chipmunk;
  engine::WorldDef tenIterations = chipmunk;
  tenIterations.solverIterations = 10;
  engine::WorldDef particles = chipmunk;
  particles.dropSolver = engine::DropSolver::Particles;
  return {{"chipmunk", chipmunk}, {"chipmunk10", tenIterations}, {"particles", particles}};
}

// The phone rolled so far that the tilt controller tilts gravity (it acts above 0.3).
inline void setRoll(float roll) { engine::Input::setAcceleration({roll, -std::sqrt(1 - roll * roll), 0}); }

// Where the last frame's time went when it was drawn: the whole frame, the world pass and the UI
// pass (SDL draws the UI's batched calls when the frame is shown, so the UI pass ends there), and
// the rest, the logic (input, fixed steps with physics, updates, destroys).
struct FramePhases {
  using Clock = std::chrono::steady_clock;
  Clock::time_point renderStart, worldDone, renderDone;
  double wholeMs = 0;

  double worldMs() const { return std::chrono::duration<double, std::milli>(worldDone - renderStart).count(); }
  double uiMs() const { return std::chrono::duration<double, std::milli>(renderDone - worldDone).count(); }
  double logicMs() const {
    return wholeMs - std::chrono::duration<double, std::milli>(renderDone - renderStart).count();
  }
};

// Notes the time when the engine reaches its render hook.
class RenderMark final : public engine::EngineSystem {
 public:
  explicit RenderMark(FramePhases::Clock::time_point& at) : at_(at) {}
  void render() override { at_ = FramePhases::Clock::now(); }

 private:
  FramePhases::Clock::time_point& at_;
};

// The game's content, registered the first time a bench needs it (the cup list, a stage).
inline void registerContentOnce() {
  static bool registered = false;
  if (!registered) content::registerContent();
  registered = true;
}

class Stage {
 public:
  enum class Drawing { None, World, WorldAndUi };

  // Every stage starts the engine's random source from the same seed, so a case pours the same
  // drops whichever cases ran before it in the process.
  Stage(const std::string& drinkId, Drawing drawing,
        const engine::WorldDef& world = engine::PhysicsSystem::tunedWorld())
      : physics(engine, world) {
    engine::Random::seed(kSeed);
    folder_ = std::filesystem::temp_directory_path() / ("bench_gameplay_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    registerContentOnce();
    engine.setDataFolder(folder_);
    engine.setPrefs(engine::PrefsStore::open(folder_ / "prefs.sqlite3"));
    if (drawing != Drawing::None) {
      // Drawn as the app draws it: the world, then the UI over it.
      renderer = std::make_unique<engine::RenderSystem>(engine::RenderOptions{.headless = true});
      ui = std::make_unique<engine::UiSystem>(engine);
      engine.addSystem(*ui);
      engine.addSystem(renderStart_);
      engine.addSystem(*renderer);
      engine.addSystem(renderDone_);
      worldPass_ =
          renderer->addScreenPass(INT_MIN, [this](engine::Painter&) { phases_.worldDone = FramePhases::Clock::now(); });
      if (drawing == Drawing::WorldAndUi)
        uiPass_ = renderer->addScreenPass(0, [this](engine::Painter& p) { ui->draw(p); });
    }
    engine::Input::setAcceleration({0, -1, 0});
    engine.start("Loading");
    content::startGamePlay(engine, drinkId, PlayMode::Play);
    for (int i = 0; i < 4 && engine.scenes().activeSceneName() != "GamePlay"; ++i) frame();
    engine::log::setEnabled(true);
  }
  ~Stage() {
    if (renderer) {
      if (uiPass_) renderer->removeScreenPass(uiPass_);
      renderer->removeScreenPass(worldPass_);
      engine.removeSystem(renderStart_);
      engine.removeSystem(renderDone_);
      engine.removeSystem(*renderer);
      engine.removeSystem(*ui);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void frame() {
    const auto start = FramePhases::Clock::now();
    engine.frame(kFrame);
    phases_.wholeMs = std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - start).count();
  }
  // The last frame's phases; only the whole frame when nothing is drawn.
  const FramePhases& phases() const { return phases_; }
  GamePlayControl& control() { return *GamePlayControl::instance; }
  UiManager& uiManager() { return *control().uiManager; }
  // Both pipes pouring; a pipe that used up its budget is pressed again.
  void keepPouring() {
    for (WaterSpawner* pipe : {control().leftWaterSpawner.get(), control().rightWaterSpawner.get()})
      if (!pipe->IsSpawning()) pipe->StartSpawning();
  }
  void stopPouring() {
    uiManager().StopSpawner1();
    uiManager().StopSpawner2();
  }
  template <class Visit>
  void forEachDrop(Visit visit) {
    for (WaterSpawner* pipe : {control().leftWaterSpawner.get(), control().rightWaterSpawner.get()})
      if (engine::GameObject* drops = pipe->DropsParent().get())
        for (engine::GameObject* drop : drops->transform().children())
          if (!drop->isDestroying()) visit(*drop);
  }
  // Pours until `drops` drops lie still in the cup (a pour stops by itself after 1002 drops a
  // pipe, so the pipes are pressed again).
  void fillAndSettle(int drops) {
    for (int round = 0; round < 4 && liveDrops() < drops; ++round) {
      while (liveDrops() < drops) {
        keepPouring();
        frame();
      }
      stopPouring();
      for (int i = 0; i < 60 * 4; ++i) frame();
    }
  }
  // Pours until `target` drops are live (at most a minute: a full cup spills), then lets the
  // stream land and the pile settle for 4 s.
  void fillTo(int target) {
    for (int frames = 0; liveDrops() < target && frames < 60 * 60; ++frames) {
      keepPouring();
      frame();
    }
    stopPouring();
    for (int i = 0; i < 60 * 4; ++i) frame();
  }
  // Makes the cup a test container wider and taller than any the game has (1.3 x 1.1), for more
  // drops than the largest cup holds; its walls follow (colliders rebuild on a scale change).
  void widenCup() { control().CupSpawner->transform().child(0)->transform().setLocalScale({1.3f, 1.1f, 1}); }
  int liveDrops() {
    int count = 0;
    forEachDrop([&](engine::GameObject&) { ++count; });
    return count;
  }
  int dropsBelowFillLine() {
    int count = 0;
    forEachDrop([&](engine::GameObject& d) { count += d.transform().position().y < content::gameplay::kFillLineY; });
    return count;
  }

  engine::Engine engine;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio{engine, false};
  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<engine::RenderSystem> renderer;

 private:
  std::filesystem::path folder_;
  FramePhases phases_;
  RenderMark renderStart_{phases_.renderStart}, renderDone_{phases_.renderDone};
  int worldPass_ = 0;
  int uiPass_ = 0;  // 0: none
};

}  // namespace bench_gameplay
