// The developer page "Template", run headless as the app runs it: the first scene ("Loading",
// which builds the hub) then the page, drawn by the headless renderer at the phone's 540 x 960 with
// the UI over the world, physics and silent audio, a fixed 1/60 s a frame. Its buttons are pressed
// as a script's "tap" presses them: a finger down and up at the button's centre, read by the UI at
// the start of the next frame, so the click and everything it opens run inside that frame.
#pragma once

#include "content/content.h"
#include "core/GameController.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/script/script.h"
#include "engine/sound/sound.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/ui_commands.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ad_stage.h"
#include "ui/MoneyEffectController.h"
#include "ui/ScreenPlacement.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bench_template {

constexpr float kFrame = 1.f / 60;

class Stage {
 public:
  explicit Stage(const std::filesystem::path& dataFolder) {
    engine::Random::seed(0);
    content::registerContent();
    engine.setDataFolder(dataFolder);
    engine.setPrefs(engine::PrefsStore::open(dataFolder / "prefs.sqlite3"));
    // In the app's order: the platform (the offscreen target), the UI and its pass, physics, sound.
    platform_ = engine::Platform::create(engine, {.headless = true});
    ui_ = std::make_unique<engine::UiSystem>(engine);
    engine.addSystem(*ui_);
    uiPass_ = platform_->renderSystem().addScreenPass(0, [this](engine::Painter& p) { ui_->draw(p); });
    physics_ = std::make_unique<engine::PhysicsSystem>(engine);
    audio_ = std::make_unique<engine::AudioSystem>(engine, false);
    sdk::AdStage::setHeadless(true);
    engine.start("Loading");
    content::startScene(engine, "Template", {}, {});
  }
  ~Stage() {
    platform_->renderSystem().removeScreenPass(uiPass_);
    engine.removeSystem(*ui_);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // One whole frame (input, updates, drawing and showing), with `before` run first inside the
  // timing; milliseconds.
  double frame(const std::function<void()>& before = {}) {
    const auto start = std::chrono::steady_clock::now();
    if (before) before();
    engine.frame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  bool onTemplatePage() { return engine.scenes().activeSceneName() == "Template"; }

  // Presses the object named `name` for the next frame; false with the reason when no finger can
  // reach it (missing, covered).
  bool tap(const std::string& name, std::string* why) {
    engine::ScriptRunner runner;
    engine::addUiCommands(runner, engine, *ui_);
    if (!runner.load("at 0 tap " + name, why)) return false;
    runner.runDue(0);
    if (runner.outcome().failed && why) *why = runner.outcome().message;
    return !runner.outcome().failed;
  }

  // The hub's icon burst from the page's fly button to its target, as the button sends it, with
  // `icons` icons. False when the page or the hub lacks a part.
  bool flyIcons(int icons) {
    GameController* hub = GameController::Instance.get();
    MoneyEffectController* effects = hub ? hub->moneyEffectController.get() : nullptr;
    const engine::GameObject* from = engine.find("flyIconsBtn");
    const engine::GameObject* to = engine.find("flyTarget");
    const engine::Camera* camera = engine::Camera::main();
    if (!effects || !from || !to || !camera) return false;
    const auto world = [camera](const engine::GameObject& object) {
      const engine::Vec2 screen = ScreenPointOf(object);
      return camera->screenToWorldPoint({screen.x, screen.y, 0});
    };
    effects->SpawnEffect_GoDestination(world(*from), Item::Gem, icons, nullptr, world(*to), false, nullptr);
    return true;
  }

  bool screenshot(const std::filesystem::path& path, std::string* why) { return platform_->screenshot(path, why); }

  engine::Engine engine;

 private:
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::PhysicsSystem> physics_;
  std::unique_ptr<engine::AudioSystem> audio_;
  int uiPass_ = 0;
};

}  // namespace bench_template
