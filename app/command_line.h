// The program's command line: what to run, for how long, and where to keep its files.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/physics/physics.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> services;  // how the outside services' stand-ins behave
  uint64_t seed = 0;
  std::optional<std::filesystem::path> screenshot;     // the last frame, at the end of the run
  std::optional<std::filesystem::path> screenshotDir;  // with screenshotEvery: one every N frames
  int screenshotEvery = 0;
  std::optional<std::string> scene;  // start straight in this scene once start-up has run
  std::optional<std::string> drink;  // ElementId of the drink for "GamePlay"
  std::optional<std::string> mode;   // play, buffet or drink
  bool stats = false;                // one line of frame and physics step times at exit
  int safeAreaTop = 0;               // screen pixels along the top left out of the safe area (a simulated notch)
  // Headless runs: where the device clock starts (it then advances with the run's simulated time).
  std::optional<engine::DateTime> clock;
  bool help = false;                             // --help or -h: print the options and exit
  std::optional<engine::DropSolver> dropSolver;  // development: who solves the drops; the game's default otherwise
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> parseCommandLine(int argc, const char* const* argv);
// The options in brief, shown with a usage error.
const char* usage();
// The usage and what each option does (--help).
std::string help();

}  // namespace app
