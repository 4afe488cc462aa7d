// The engine log: three levels and one global off switch. Messages use fmt's "{}" syntax.
// spdlog stays behind log.cpp; game code only sees these functions.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

// Off drops every later line of every level (the game switches logging off after start-up).
void setEnabled(bool enabled);
bool enabled();

void write(Level level, std::string_view message);

// Later lines go to standard error rather than standard output, for programs whose standard output
// carries their results (the benches' JSON).
void writeToStandardError();

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled()) write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled()) write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled()) write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Sees every line that is written (after the off switch), for tests and the in-game console.
// Only one listener at a time; pass an empty function to remove it. Main thread only.
using Listener = std::function<void(Level, std::string_view)>;
void setListener(Listener listener);

// Records the lines written while it lives; restores the previous listener when it goes.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // True when some recorded line of that level contains the text.
  bool contains(std::string_view text, Level level) const;
  bool contains(std::string_view text) const;
  std::string text() const;

 private:
  std::string text_;
  std::string levels_;  // one letter per recorded line: I, W or E
  std::vector<std::string> lines_;
  Listener previous_;
};

}  // namespace engine::log
