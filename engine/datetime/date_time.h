// The game's calendar date-time: 100 ns ticks since 00:00:00 on 1 January of year 1 plus a kind,
// with the packed 64-bit form that stored dates use. Local time follows the device's zone as the
// program read it when it started (a zone change shows at the next start; tests that set TZ call
// tzset() themselves), so any thread may convert. Every operation is total: results
// beyond the valid range clamp to minValue()/maxValue() and reading untrusted values reports failure.
#pragma once

#include "engine/datetime/time_span.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// Numbered as the calendar APIs of the old platform did: Sunday 0 ... Saturday 6.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// "Sunday" ... "Saturday".
const char* dayOfWeekName(DayOfWeek day);

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

  // minValue(), unspecified.
  constexpr DateTime() = default;
  // Ticks outside [MinTicks, MaxTicks] are a programmer error (asserted); release builds clamp.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fields outside the calendar are a programmer error (asserted); release builds clamp each one.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // For values from outside (files, the network): nullopt instead of an assertion.
  static std::optional<DateTime> tryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static std::optional<DateTime> fromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime minValue() { return DateTime(Raw{MinTicks, DateTimeKind::Unspecified}); }
  static constexpr DateTime maxValue() { return DateTime(Raw{MaxTicks, DateTimeKind::Unspecified}); }

  // The device clock: local time in the current zone, and universal time.
  static DateTime now();
  static DateTime utcNow();
  // Tests: pins the clock to one instant (a local or unspecified value is taken in the zone in force
  // now and kept as its universal instant, so a later zone change moves now() but not utcNow()).
  // nullopt returns to the device clock. Any thread. Headless runs step it with their simulated time.
  static void setNowOverride(std::optional<DateTime> value);

  static bool isLeapYear(int year);
  // 28 to 31; 0 for a year or month outside the calendar.
  static int daysInMonth(int year, int month);

  constexpr int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind kind() const { return kind_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  DayOfWeek dayOfWeek() const;
  int dayOfYear() const;
  // Midnight of the same calendar date, same kind.
  DateTime date() const;
  TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Same kind; results beyond the valid range clamp to its ends.
  DateTime addTicks(int64_t ticks) const;
  DateTime add(TimeSpan span) const { return addTicks(span.ticks()); }
  DateTime addMilliseconds(double ms) const { return add(TimeSpan::fromMilliseconds(ms)); }
  DateTime addSeconds(double seconds) const { return add(TimeSpan::fromSeconds(seconds)); }
  DateTime addMinutes(double minutes) const { return add(TimeSpan::fromMinutes(minutes)); }
  DateTime addHours(double hours) const { return add(TimeSpan::fromHours(hours)); }
  DateTime addDays(double days) const { return add(TimeSpan::fromDays(days)); }
  // The day of month is cut to the target month's length; the time of day stays.
  DateTime addMonths(int months) const;
  DateTime addYears(int years) const;
  DateTime withKind(DateTimeKind kind) const { return DateTime(Raw{ticks_, kind}); }

  // Conversions through the zone in force now. An unspecified value counts as local for
  // toUniversalTime() and as universal for toLocalTime(), as the old platform did.
  DateTime toUniversalTime() const;
  DateTime toLocalTime() const;
  // The current zone's offset from universal time at this value (at its instant when universal,
  // at its wall-clock time otherwise).
  static TimeSpan localUtcOffset(DateTime value);

  // The packed form of stored dates: ticks in the low 62 bits, kind in the top two (00 unspecified,
  // 01 universal, 10 local). A local value is packed as its universal instant (plus 2^62 when that
  // is negative), so it reads back as the same instant in whatever zone is in force then.
  int64_t toBinary() const;
  // nullopt when the packed ticks do not give a date in the valid range.
  static std::optional<DateTime> fromBinary(int64_t packed);

  // "2025-01-01 12:00:00.0000000" followed by " UTC" or " local" for those kinds; for logs and tests.
  std::string toString() const;

  // Compare and subtract the tick counts alone, whatever the kinds (as the old platform did).
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(DateTime a, TimeSpan b) { return a.add(b); }
  friend DateTime operator-(DateTime a, TimeSpan b) { return a.add(-b); }
  friend void PrintTo(const DateTime& value, std::ostream* out);

 private:
  struct Raw {
    int64_t ticks;
    DateTimeKind kind;
  };
  constexpr explicit DateTime(Raw raw) : ticks_(raw.ticks), kind_(raw.kind) {}

  int64_t ticks_ = MinTicks;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
