// Feeds arbitrary arguments (the input split at NUL bytes) to the command-line parser. It must never
// crash; what it accepts must be usable as it is (finite, non-negative durations), and what it
// refuses must be reported in one printable line.
#include "app/command_line.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"vondrake"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());

  const auto parsed = app::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (const auto* options = std::get_if<app::Options>(&parsed)) {
    check(!options->seconds || (std::isfinite(*options->seconds) && *options->seconds >= 0));
    check(!options->frames || *options->frames >= 0);
    check(!(options->frames && options->seconds));
    check((options->screenshotEvery > 0) == options->screenshotDir.has_value());
  } else {
    const std::string& message = std::get<app::UsageError>(parsed).message;
    check(!message.empty() && message.size() < 1024);
    for (const char c : message) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
