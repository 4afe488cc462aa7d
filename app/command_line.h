// The program's command line: what to run, for how long, and where to keep its files.
#pragma once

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
  uint64_t seed = 0;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> parseCommandLine(int argc, const char* const* argv);
const char* usage();

}  // namespace app
