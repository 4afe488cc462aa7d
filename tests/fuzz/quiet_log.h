// The fuzz targets build the game's log as it is, but with its output off: messages are still
// formatted (so formatting faults show), just never printed.
#pragma once

#include <spdlog/spdlog.h>

inline int QuietLog() {
  spdlog::set_level(spdlog::level::off);
  return 0;
}
