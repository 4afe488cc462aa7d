// A signed length of time in ticks of 100 ns: what the difference of two dates is. Arithmetic
// saturates at the int64 limits instead of overflowing, so no input can make it undefined.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // Rounded to the nearest tick; values beyond the int64 tick range saturate (NaN gives zero).
  static TimeSpan fromDays(double days) { return fromUnits(days, TicksPerDay); }
  static TimeSpan fromHours(double hours) { return fromUnits(hours, TicksPerHour); }
  static TimeSpan fromMinutes(double minutes) { return fromUnits(minutes, TicksPerMinute); }
  static TimeSpan fromSeconds(double seconds) { return fromUnits(seconds, TicksPerSecond); }
  static TimeSpan fromMilliseconds(double ms) { return fromUnits(ms, TicksPerMillisecond); }

  constexpr int64_t ticks() const { return ticks_; }

  // Whole components, each truncated toward zero and carrying the span's sign.
  constexpr int32_t days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
  constexpr int32_t hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
  constexpr int32_t minutes() const { return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60); }
  constexpr int32_t seconds() const { return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60); }
  constexpr int32_t milliseconds() const { return static_cast<int32_t>((ticks_ / TicksPerMillisecond) % 1000); }

  // The whole span in one unit, with fraction.
  constexpr double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double totalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  constexpr TimeSpan operator-() const {
    return TimeSpan(ticks_ == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -ticks_);
  }
  constexpr TimeSpan duration() const { return ticks_ < 0 ? -*this : *this; }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(saturatingAdd(a.ticks_, b.ticks_)); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return a + (-b); }
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

  static constexpr int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
      return a < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return sum;
  }

 private:
  static TimeSpan fromUnits(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks)) return TimeSpan();
    // 2^63 is exactly representable; anything at or beyond it would overflow the conversion.
    constexpr double limit = 9223372036854775808.0;
    if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
  }

  int64_t ticks_ = 0;
};

}  // namespace engine
