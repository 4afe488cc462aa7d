// The text form of every date kept in the preferences store: the signed decimal of the date's
// packed 64-bit form (engine::DateTime::toBinary). Local dates pack as their universal instant, so
// the text is negative and reads back in whatever zone the device is in at the time of reading.
#pragma once

#include "engine/datetime/date_time.h"

#include <optional>
#include <string>
#include <string_view>

class StoredDateTime {
 public:
  StoredDateTime() = delete;

  // Digits with a leading "-" when negative; no leading zeros, no separators.
  static std::string Format(engine::DateTime value);
  // A signed 64-bit decimal (white space around it and one leading sign allowed) that unpacks to a
  // valid date; nothing for any other text. Never throws.
  static std::optional<engine::DateTime> Parse(std::string_view text);
};
