#include "engine/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<bool> g_enabled{true};
std::mutex g_listenerMutex;
Listener g_listener;

// spdlog makes its registry on first use; made here, while the program loads, it exists before any
// worker thread logs, so two first lines on two workers never race to make it.
[[maybe_unused]] spdlog::logger* const kDefaultLogger = spdlog::default_logger_raw();

}  // namespace

void setEnabled(bool enabled) { g_enabled = enabled; }
bool enabled() { return g_enabled; }

void write(Level level, std::string_view message) {
  if (!g_enabled) return;
  switch (level) {
    // Passed as an argument, so braces inside the message are not parsed as a format.
    case Level::Info: spdlog::info("{}", message); break;
    case Level::Warning: spdlog::warn("{}", message); break;
    case Level::Error: spdlog::error("{}", message); break;
  }
  // Held during the callback, so a listener must not log or call setListener: the mutex is not
  // recursive.
  std::lock_guard lock(g_listenerMutex);
  if (g_listener) g_listener(level, message);
}

// Call once: spdlog throws when a logger name is registered twice.
void writeToStandardError() { spdlog::set_default_logger(spdlog::stderr_color_mt("stderr")); }

void setListener(Listener listener) {
  std::lock_guard lock(g_listenerMutex);
  g_listener = std::move(listener);
}

Capture::Capture() {
  std::lock_guard lock(g_listenerMutex);
  previous_ = std::move(g_listener);
  g_listener = [this](Level level, std::string_view message) {
    lines_.emplace_back(message);
    // Grows in step with lines_, so an info then an error line gives "IE".
    levels_ += level == Level::Info ? 'I' : level == Level::Warning ? 'W' : 'E';
    text_.append(message).push_back('\n');
  };
}

Capture::~Capture() { setListener(std::move(previous_)); }

bool Capture::contains(std::string_view text, Level level) const {
  std::lock_guard lock(g_listenerMutex);  // workers may be logging into it
  const char letter = level == Level::Info ? 'I' : level == Level::Warning ? 'W' : 'E';
  for (size_t i = 0; i < lines_.size(); ++i)
    if (levels_[i] == letter && lines_[i].find(text) != std::string::npos) return true;
  return false;
}

bool Capture::contains(std::string_view text) const {
  std::lock_guard lock(g_listenerMutex);
  return text_.find(text) != std::string::npos;
}

std::string Capture::text() const {
  std::lock_guard lock(g_listenerMutex);
  return text_;
}

}  // namespace engine::log
