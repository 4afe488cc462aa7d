/*
 * Turns the program's arguments into filled Options or a UsageError, and holds the two help texts.
 * parseCommandLine reads the arguments once from left to right, checks each value as it takes it,
 * and stops at the first one it can't accept. Rules that join several options are checked after
 * the loop, since options may come in any order. Nothing is printed here: the caller gets a
 * variant, shows the message and picks the exit code.
 */
#include "app/command_line.h"

#include "engine/text/number_text.h"
#include "engine/text/printable.h"

#include <string_view>

namespace app {
namespace {

// A value the player typed, shown back in a message.
std::string shown(std::string_view text) { return "\"" + engine::printable(text, 80) + "\""; }

// "2025-06-01T09:30:00": the device's local time; with a final "Z", universal time.
std::optional<engine::DateTime> parseClock(std::string_view text) {
  const bool universal = text.ends_with('Z');
  if (universal) text.remove_suffix(1);
  // The length is tested before the indexing, so a short text is refused without reading past its
  // end. "2025-6-1T9:30:00" has 16 characters and fails: each part needs its leading zeros.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto field = [&](size_t at, size_t length) { return engine::parseNumber<int>(text.substr(at, length), 0); };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  // These test whether each part parsed, not its value, so 00 for an hour or a minute passes.
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Only layout and digits are checked above; whether the parts form a real date is left to
  // tryCreate, and an empty result goes back to the caller as a refusal.
  return engine::DateTime::tryCreate(*year, *month, *day, *hour, *minute, *second, 0,
                                     universal ? engine::DateTimeKind::Utc : engine::DateTimeKind::Local);
}

}  // namespace

// Ends without a line break, so callers add their own; help() relies on this for its spacing.
const char* usage() {
  return "usage: vondrake [--headless] [--frames N | --seconds S] [--script FILE] [--data-dir DIR] [--seed N]\n"
         "                [--services FILE] [--stats] [--safe-area-top PIXELS] [--clock YYYY-MM-DDTHH:MM:SS[Z]]\n"
         "                [--screenshot FILE] [--screenshot-dir DIR --screenshot-every N]\n"
         "                [--scene NAME [--drink ID] [--mode play|buffet|drink]] [--drop-solver chipmunk|particles]\n"
         "                [--help | -h]";
}

std::string help() {
  return std::string(usage()) +
         "\n\n"
         "The drink game in a window, or without one (--headless, or when no display opens) at exactly\n"
         "1/60 s a frame, so the same seed and script give the same run.\n"
         "\n"
         "  --headless              no window: draw offscreen\n"
         "  --frames N              stop after N frames\n"
         "  --seconds S             stop after S seconds (of the run's own time when headless)\n"
         "  --script FILE           follow a script of timed commands (tap, drag, tilt, expect, ...; see README)\n"
         "  --data-dir DIR          keep settings and saves in DIR (default $XDG_DATA_HOME/vondrake)\n"
         "  --seed N                seed of the game's random numbers (default 0)\n"
         "  --services FILE         how the outside services' stand-ins behave (JSON; see README)\n"
         "  --stats                 print frame and physics step times and the most physics bodies when the\n"
         "                          run ends\n"
         "  --safe-area-top PIXELS  leave that many pixels along the top out of the safe area (a notch)\n"
         "  --clock TIME            headless: where the device clock starts, local time (a final Z:\n"
         "                          universal); it then advances with the run (default: the real time)\n"
         "  --screenshot FILE       write the last frame as a PNG\n"
         "  --screenshot-dir DIR    with --screenshot-every N: a PNG of every Nth frame into DIR\n"
         "  --scene NAME            go straight to a scene once start-up has run: Loading (the usual\n"
         "                          start), Home (the menu), GamePlay; Template (the template's pieces),\n"
         "                          TemplateLoading, TemplateHome, TemplateGame (the template's scenes)\n"
         "  --drink ID              GamePlay: the drink's id (default the first drink)\n"
         "  --mode MODE             GamePlay: play, buffet or drink (default play)\n"
         "  --drop-solver SOLVER    development: particles (the default) solves the drops as a liquid,\n"
         "                          chipmunk as rigid bodies\n"
         "  --help, -h              print this and exit\n"
         "\n"
         "Exit codes: 0 done; 1 a failed expect, a script command the run ended before or a screenshot\n"
         "that could not be written; 2 bad arguments, script or services file.";
}

std::variant<Options, UsageError> parseCommandLine(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so a branch calls it
    // once. In "--frames --stats" the text "--stats" becomes the value and is refused as a number.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    // Names arg, which was read before value() could move i, so the message shows the option even
    // when an empty value was consumed.
    auto missing = [&] { return UsageError{std::string(arg) + " needs a value"}; };
    // Wins over the checks after the loop but not over an earlier bad value: "--frames x --help"
    // is a usage error, "--frames 1 --seconds 1 --help" prints the help.
    if (arg == "--help" || arg == "-h") {
      // Only the help: options read before it are left out with the checks they would need.
      return Options{.help = true};
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v) return missing();
      options.frames = engine::parseNumber<int>(*v, 0);
      // Tests the optional, not the number: 0 is valid and ends the run before its first frame.
      if (!options.frames) return UsageError{"--frames takes a whole number, 0 or more, not " + shown(*v)};
    } else if (arg == "--seconds") {
      auto v = value();
      if (!v) return missing();
      // Finite, or a headless run would never end.
      options.seconds = engine::parseNumber<double>(*v, 0.0);
      if (!options.seconds) return UsageError{"--seconds takes a number of seconds, 0 or more, not " + shown(*v)};
    } else if (arg == "--data-dir") {
      auto v = value();
      // An empty path, as from an unset shell variable in quotes, counts as no value.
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
      // The lowest value is 1 because 0 in screenshotEvery means not given, and Session::run
      // divides by it.
      const auto every = engine::parseNumber<int>(*v, 1);
      if (!every) return UsageError{"--screenshot-every takes a whole number of frames above 0, not " + shown(*v)};
      options.screenshotEvery = *every;
    } else if (arg == "--clock") {
      auto v = value();
      if (!v) return missing();
      options.clock = parseClock(*v);
      if (!options.clock)
        return UsageError{"--clock takes a date and time as 2025-06-01T09:30:00 (local) or 2025-06-01T09:30:00Z, not " +
                          shown(*v)};
    } else if (arg == "--scene" || arg == "--drink" || arg == "--mode") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--scene" ? options.scene : arg == "--drink" ? options.drink : options.mode) = std::string(*v);
    } else if (arg == "--drop-solver") {
      auto v = value();
      if (!v) return missing();
      // Without this option dropSolver stays empty and Session keeps the solver of the tuned
      // world.
      if (*v == "chipmunk") {
        options.dropSolver = engine::DropSolver::Chipmunk;
      } else if (*v == "particles") {
        options.dropSolver = engine::DropSolver::Particles;
      } else {
        return UsageError{"--drop-solver is chipmunk or particles, not " + shown(*v)};
      }
    } else {
      // Options match as whole words, so "--frames=5" ends here, as does a bare file name.
      return UsageError{"unknown option " + shown(arg)};
    }
  }
  if (options.frames && options.seconds) return UsageError{"give --frames or --seconds, not both"};
  // True when exactly one of the pair is present: a folder alone gives true != false, while
  // neither gives false != false, which passes.
  if (options.screenshotDir.has_value() != (options.screenshotEvery > 0))
    return UsageError{"--screenshot-dir and --screenshot-every go together"};
  // Case matters, so "Play" is refused. This runs before the scene rule below, so a misspelt mode
  // is reported even without --scene.
  if (options.mode && *options.mode != "play" && *options.mode != "buffet" && *options.mode != "drink")
    return UsageError{"--mode is play, buffet or drink, not " + shown(*options.mode)};
  // Looks at the request, not the outcome: --clock without --headless is refused even on a machine
  // where no display would open.
  if (options.clock && !options.headless)
    return UsageError{"--clock goes with --headless: a window keeps the real clock"};
  // An optional without a value differs from "GamePlay", so leaving --scene out is refused too.
  if ((options.drink || options.mode) && options.scene != "GamePlay")
    return UsageError{"--drink and --mode go with --scene GamePlay"};
  return options;
}

}  // namespace app
