// One run of the game: the engine with every system it needs (window or offscreen target, UI,
// physics, sound), the script that drives a headless run, and the frame loop.
#pragma once

#include "app/command_line.h"
#include "app/frame_stats.h"
#include "engine/datetime/date_time.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/scene/engine.h"
#include "engine/script/script.h"
#include "engine/sound/sound.h"
#include "engine/ui/ui_system.h"

#include <memory>
#include <optional>

namespace app {

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The process exit code: 0, 1 for a failed expect, a script command the run ended before or an
  // unwritable screenshot, 2 for a bad script or
  // services settings file.
  int run();

 private:
  bool loadScript();
  // The stand-ins' settings and their call record in the data folder.
  bool loadServices();
  bool takeScreenshot(const std::filesystem::path& path);
  void addSessionCommands();
  // Headless runs: the device clock reads the run's simulated time from its start.
  void advanceDeviceClock();

  Options options_;
  engine::Engine engine_;
  engine::ScriptRunner script_;
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::PhysicsSystem> physics_;
  std::unique_ptr<engine::AudioSystem> audio_;
  int uiPass_ = 0;
  FrameStats stats_;
  std::string failure_;                         // why the run ends with exit code 1, outside the script's own expects
  std::optional<engine::DateTime> clockStart_;  // headless runs only, as universal time
};

}  // namespace app
