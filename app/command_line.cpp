#include "app/command_line.h"

#include "engine/text/number_text.h"
#include "engine/text/printable.h"

#include <string_view>

namespace app {
namespace {

// A value the player typed, shown back in a message.
std::string shown(std::string_view text) { return "\"" + engine::printable(text, 80) + "\""; }

}  // namespace

const char* usage() {
  return "usage: vondrake [--headless] [--frames N | --seconds S] [--script FILE] [--data-dir DIR] [--seed N]\n"
         "                [--services FILE] [--stats] [--safe-area-top PIXELS]\n"
         "                [--screenshot FILE] [--screenshot-dir DIR --screenshot-every N]\n"
         "                [--scene NAME [--drink ID] [--mode play|buffet|drink]] [--drop-solver chipmunk|particles]";
}

std::variant<Options, UsageError> parseCommandLine(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    auto missing = [&] { return UsageError{std::string(arg) + " needs a value"}; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v) return missing();
      options.frames = engine::parseNumber<int>(*v, 0);
      if (!options.frames) return UsageError{"--frames takes a whole number, 0 or more, not " + shown(*v)};
    } else if (arg == "--seconds") {
      auto v = value();
      if (!v) return missing();
      // Finite, or a headless run would never end.
      options.seconds = engine::parseNumber<double>(*v, 0.0);
      if (!options.seconds) return UsageError{"--seconds takes a number of seconds, 0 or more, not " + shown(*v)};
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return missing();
      options.dataDir = std::filesystem::path(*v);
    } else if (arg == "--script" || arg == "--services") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--script" ? options.script : options.services) = std::filesystem::path(*v);
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return missing();
      const auto seed = engine::parseNumber<uint64_t>(*v);
      if (!seed) return UsageError{"--seed takes a whole number, 0 or more, not " + shown(*v)};
      options.seed = *seed;
    } else if (arg == "--safe-area-top") {
      auto v = value();
      if (!v) return missing();
      const auto pixels = engine::parseNumber<int>(*v, 0);
      if (!pixels) return UsageError{"--safe-area-top takes a whole number of pixels, 0 or more, not " + shown(*v)};
      options.safeAreaTop = *pixels;
    } else if (arg == "--screenshot" || arg == "--screenshot-dir") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--screenshot" ? options.screenshot : options.screenshotDir) = std::filesystem::path(*v);
    } else if (arg == "--screenshot-every") {
      auto v = value();
      if (!v) return missing();
      const auto every = engine::parseNumber<int>(*v, 1);
      if (!every) return UsageError{"--screenshot-every takes a whole number of frames above 0, not " + shown(*v)};
      options.screenshotEvery = *every;
    } else if (arg == "--scene" || arg == "--drink" || arg == "--mode") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--scene" ? options.scene : arg == "--drink" ? options.drink : options.mode) = std::string(*v);
    } else if (arg == "--drop-solver") {
      auto v = value();
      if (!v) return missing();
      if (*v == "chipmunk") {
        options.dropSolver = engine::DropSolver::Chipmunk;
      } else if (*v == "particles") {
        options.dropSolver = engine::DropSolver::Particles;
      } else {
        return UsageError{"--drop-solver is chipmunk or particles, not " + shown(*v)};
      }
    } else {
      return UsageError{"unknown option " + shown(arg)};
    }
  }
  if (options.frames && options.seconds) return UsageError{"give --frames or --seconds, not both"};
  if (options.screenshotDir.has_value() != (options.screenshotEvery > 0))
    return UsageError{"--screenshot-dir and --screenshot-every go together"};
  if (options.mode && *options.mode != "play" && *options.mode != "buffet" && *options.mode != "drink")
    return UsageError{"--mode is play, buffet or drink, not " + shown(*options.mode)};
  if ((options.drink || options.mode) && options.scene != "GamePlay")
    return UsageError{"--drink and --mode go with --scene GamePlay"};
  return options;
}

}  // namespace app
