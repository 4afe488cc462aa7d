#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

template <class T>
bool parseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* usage() {
  return "usage: vondrake [--headless] [--frames N | --seconds S] [--script FILE] [--data-dir DIR] [--seed N]\n"
         "                [--services FILE]\n"
         "                [--screenshot FILE] [--screenshot-dir DIR --screenshot-every N]\n"
         "                [--scene GamePlay [--drink ID] [--mode play|buffet|drink]]";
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
    } else if (arg == "--frames") {
      auto v = value();
      if (!v) return missing();
      int frames = 0;
      if (!parseNumber(*v, frames) || frames < 0) return UsageError{"--frames takes a whole number, not \"" + std::string(*v) + "\""};
      options.frames = frames;
    } else if (arg == "--seconds") {
      auto v = value();
      if (!v) return missing();
      double seconds = 0;
      if (!parseNumber(*v, seconds) || seconds < 0) return UsageError{"--seconds takes a number, not \"" + std::string(*v) + "\""};
      options.seconds = seconds;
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
      if (!parseNumber(*v, options.seed)) return UsageError{"--seed takes a whole number, not \"" + std::string(*v) + "\""};
    } else if (arg == "--screenshot" || arg == "--screenshot-dir") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--screenshot" ? options.screenshot : options.screenshotDir) = std::filesystem::path(*v);
    } else if (arg == "--screenshot-every") {
      auto v = value();
      if (!v) return missing();
      if (!parseNumber(*v, options.screenshotEvery) || options.screenshotEvery < 1)
        return UsageError{"--screenshot-every takes a whole number of frames above 0, not \"" + std::string(*v) + "\""};
    } else if (arg == "--scene" || arg == "--drink" || arg == "--mode") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (arg == "--scene" ? options.scene : arg == "--drink" ? options.drink : options.mode) = std::string(*v);
    } else {
      return UsageError{"unknown option \"" + std::string(arg) + "\""};
    }
  }
  if (options.frames && options.seconds) return UsageError{"give --frames or --seconds, not both"};
  if (options.screenshotDir.has_value() != (options.screenshotEvery > 0))
    return UsageError{"--screenshot-dir and --screenshot-every go together"};
  if (options.mode && *options.mode != "play" && *options.mode != "buffet" && *options.mode != "drink")
    return UsageError{"--mode is play, buffet or drink, not \"" + *options.mode + "\""};
  if ((options.drink || options.mode) && options.scene != "GamePlay")
    return UsageError{"--drink and --mode go with --scene GamePlay"};
  return options;
}

}  // namespace app
