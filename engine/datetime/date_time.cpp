// Calendar arithmetic on proleptic Gregorian day numbers, and the local zone through the C
// library's re-entrant localtime_r (tm_gmtoff). The zone is read once, when the program loads:
// tzset() and mktime() re-read it and so race every conversion on another thread.
#include "engine/datetime/date_time.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <ctime>
#include <ostream>

#include <fmt/format.h>

namespace engine {
namespace {

// Turns tick counts into calendar fields and back, shifts them between universal and local time,
// and packs them with their kind into 64 bits. The helpers work on plain integers: day numbers
// count from 1970 and are shifted by kDaysToUnixEpoch to line up with ticks, which count from year
// 1. Public members validate or clamp first, then build results through the Raw constructor, which
// checks nothing. The two offset helpers are the only way to the zone, one keyed by instant and
// one by wall-clock time. The clock override is the only state that changes at run time, and it is
// atomic.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;  // the packed form keeps 62 bits of ticks
// The largest valid tick count, about 3.16e18, is below 2^62, about 4.61e18, so ticks never touch
// the two kind bits.
constexpr uint64_t kKindMask = uint64_t{3} << 62;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr int64_t kDaysToUnixEpoch = 719'162;  // from 0001-01-01 to 1970-01-01

// The device clock override as universal ticks; -1 (never a valid tick count) when unset.
std::atomic<int64_t> gNowOverrideUtcTicks{-1};

int64_t clampTicks(int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Rounds towards negative infinity where C++ division truncates towards zero: -1 over 10 gives -1,
// not 0.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (valid for any int year here).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end of the year and the month
  // lengths before it follow one formula. January and February belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. For 1970-01-01, y is 1969 and doy is 306; era 4 and yoe
  // 369 then give doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of daysFromCivil, through the same 400-year eras of 146097 days and March-based
// years. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence 1 January; the year goes from
// 1969 to 1970 because the month is at most 2.
Civil civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Needs ticks of 0 or more, since the plain division would round a negative count to the wrong
// day.
Civil civilOf(int64_t ticks) { return civilFromDays(ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch); }

int64_t dateTicks(int year, int month, int day) {
  return (daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysToUnixEpoch) *
         TimeSpan::TicksPerDay;
}

bool validFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t fieldTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return dateTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Read before main() runs, so before any worker exists; localtime_r never reads it again.
[[maybe_unused]] const bool kZoneRead = [] {
  tzset();
  return true;
}();

// Offset of the zone at a universal instant (ticks may lie outside the valid range).
int64_t offsetTicksAtInstant(int64_t utcTicks) {
  // Floors so that a fraction of a second before 1970 belongs to the second it lies in: half a
  // second before the epoch is second -1, not 0.
  const auto t = static_cast<time_t>(floorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
  std::tm local{};
  // An instant the C library cannot convert is treated as having no offset, so conversions still
  // give a result.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset of the zone at a local wall-clock time: the offset of the instant that shows this time.
// In a repeated hour that is the later (standard-time) instant's; in a skipped hour, which no
// instant shows, the offset in force before the skip.
int64_t offsetTicksAtWallTime(int64_t localTicks) {
  // The offset depends on the instant and the instant on the offset, so the wall time is first
  // read as if it were universal and the guess refined from the instant that gives.
  const int64_t first = offsetTicksAtInstant(localTicks - offsetTicksAtInstant(localTicks));
  const int64_t atFirst = offsetTicksAtInstant(localTicks - first);
  if (atFirst == first) return first;
  return offsetTicksAtInstant(localTicks - atFirst) == atFirst ? atFirst : first;
}

int64_t deviceUtcTicks() {
  // Relaxed order is enough because the override is a single value that publishes no other data.
  const int64_t overridden = gNowOverrideUtcTicks.load(std::memory_order_relaxed);
  if (overridden >= 0) return overridden;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return clampTicks(DateTime::UnixEpochTicks +
                    std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100);
}

}  // namespace

const char* dayOfWeekName(DayOfWeek day) {
  static constexpr const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return names[static_cast<int>(day)];
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(clampTicks(ticks)), kind_(kind) {
  assert(ticks >= MinTicks && ticks <= MaxTicks && "date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  assert(validFields(year, month, day, hour, minute, second, millisecond) && "date-time fields out of range");
  // Year and month are clamped before the day because daysInMonth() returns 0 outside the
  // calendar, which would give std::clamp a reversed range. With assertions off, 31 February 2023
  // becomes 28 February.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, daysInMonth(year, month));
  ticks_ = fieldTicks(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59),
                      std::clamp(millisecond, 0, 999));
}

std::optional<DateTime> DateTime::tryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  if (!validFields(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  return DateTime(Raw{fieldTicks(year, month, day, hour, minute, second, millisecond), kind});
}

std::optional<DateTime> DateTime::fromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
  return DateTime(Raw{ticks, kind});
}

DateTime DateTime::now() { return DateTime(Raw{deviceUtcTicks(), DateTimeKind::Utc}).toLocalTime(); }

DateTime DateTime::utcNow() { return DateTime(Raw{deviceUtcTicks(), DateTimeKind::Utc}); }

void DateTime::setNowOverride(std::optional<DateTime> value) {
  // toUniversalTime() clamps to the valid range, so a pinned instant can't be mistaken for the -1
  // that means unset.
  gNowOverrideUtcTicks.store(value ? value->toUniversalTime().ticks() : -1, std::memory_order_relaxed);
}

bool DateTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::daysInMonth(int year, int month) {
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 also makes validFields() reject every day of such a month.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Each of these three repeats the whole conversion; code that needs several fields calls civilOf()
// once.
int DateTime::year() const { return civilOf(ticks_).year; }
int DateTime::month() const { return civilOf(ticks_).month; }
int DateTime::day() const { return civilOf(ticks_).day; }

// Day number 719162, which is 1970-01-01, gives 719163 % 7 = 4, a Thursday.
DayOfWeek DateTime::dayOfWeek() const {
  // 1 January of year 1 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::dayOfYear() const {
  return static_cast<int>((ticks_ - dateTicks(year(), 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::date() const { return DateTime(Raw{ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_}); }

DateTime DateTime::addTicks(int64_t ticks) const {
  // The sum has to saturate before the clamp: a wrapped sum could land at the wrong end of the
  // range.
  return DateTime(Raw{clampTicks(TimeSpan::saturatingAdd(ticks_, ticks)), kind_});
}

DateTime DateTime::addMonths(int months) const {
  const Civil c = civilOf(ticks_);
  // Months counted from January of year 0, in 64 bits so that no int argument overflows. 31
  // January 2024 plus 1 gives 24289, so year 2024 and month 2, and the day is cut to 29.
  const int64_t index = int64_t{c.year} * 12 + (c.month - 1) + months;
  const int64_t targetYear = floorDiv(index, 12);
  // Past either end the result is that end itself; the day and time of day are not kept.
  if (targetYear < 1) return DateTime(Raw{MinTicks, kind_});
  if (targetYear > 9999) return DateTime(Raw{MaxTicks, kind_});
  const int year = static_cast<int>(targetYear);
  const int month = static_cast<int>(index - targetYear * 12) + 1;
  const int day = std::min(c.day, daysInMonth(year, month));
  return DateTime(Raw{dateTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_});
}

DateTime DateTime::addYears(int years) const {
  // 200,000 months is over 16,000 years, more than the whole calendar, so the limit changes no
  // result and only keeps the product within int.
  return addMonths(static_cast<int>(std::clamp<int64_t>(int64_t{years} * 12, -200'000, 200'000)));
}

TimeSpan DateTime::localUtcOffset(DateTime value) {
  return TimeSpan(value.kind_ == DateTimeKind::Utc ? offsetTicksAtInstant(value.ticks_)
                                                   : offsetTicksAtWallTime(value.ticks_));
}

DateTime DateTime::toUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Raw{clampTicks(ticks_ - offsetTicksAtWallTime(ticks_)), DateTimeKind::Utc});
}

DateTime DateTime::toLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Raw{clampTicks(ticks_ + offsetTicksAtInstant(ticks_)), DateTimeKind::Local});
}

int64_t DateTime::toBinary() const {
  switch (kind_) {
    case DateTimeKind::Unspecified: return ticks_;
    case DateTimeKind::Utc: return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kUtcBit);
    case DateTimeKind::Local: break;
  }
  int64_t universal = ticks_ - offsetTicksAtWallTime(ticks_);
  // Early on 1 January of year 1, a zone ahead of universal time gives a negative instant. Adding
  // 2^62 keeps it within 62 bits and lets fromBinary() recognise it. It is not clamped as in
  // toUniversalTime(), which would lose the wall time.
  if (universal < 0) universal += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(universal) | kLocalBit);
}

std::optional<DateTime> DateTime::fromBinary(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  // The local bit is tested first, so a value with both kind bits set reads as local.
  if ((bits & kLocalBit) == 0) {
    const auto ticks = static_cast<int64_t>(bits & ~kKindMask);
    return fromTicks(ticks, (bits & kUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  }
  int64_t universal = static_cast<int64_t>(bits & ~kKindMask);
  // Undoes the wrap from toBinary(). The last day below 2^62 lies far above any real instant, so
  // only wrapped negatives fall there.
  if (universal > kTicksCeiling - TimeSpan::TicksPerDay) universal -= kTicksCeiling;
  const int64_t offset = offsetTicksAtInstant(std::clamp(universal, MinTicks, MaxTicks));
  int64_t ticks = universal + offset;
  // Under another zone than the one it was packed in, the instant may fall before year 1; moving
  // it on by a day keeps its time of day. A result past the upper end is left for fromTicks() to
  // reject.
  if (ticks < 0) ticks += TimeSpan::TicksPerDay;
  return fromTicks(ticks, DateTimeKind::Local);
}

std::string DateTime::toString() const {
  const Civil c = civilOf(ticks_);
  const char* suffix = kind_ == DateTimeKind::Utc ? " UTC" : kind_ == DateTimeKind::Local ? " local" : "";
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07}{}", c.year, c.month, c.day, hour(), minute(), second(),
                     ticks_ % TimeSpan::TicksPerSecond, suffix);
}

void PrintTo(const DateTime& value, std::ostream* out) { *out << value.toString(); }

}  // namespace engine
