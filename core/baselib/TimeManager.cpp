// The countdown layouts pick a "0" before values below 10, whatever their sign, as the old
// literal pieces did; a negative remaining time thus reads "00:00:0-5".
#include "core/baselib/TimeManager.h"

#include "engine/log/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::DateTime;

namespace {

std::string Plain(int64_t value) { return std::to_string(value); }
// Pads but never cuts: 7 gives "07" and 125 stays "125".
std::string TwoDigit(int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

DateTime TimeManager::GetCurrentRealTime() { return DateTime::now(); }

DateTime TimeManager::ParseTimeStartDay(DateTime time) {
  return time.date().withKind(engine::DateTimeKind::Unspecified);
}

bool TimeManager::IsPassTheDay(DateTime oldTime, DateTime currentTime) {
  // Comparing midnights ignores the clock: 23:59 to 00:01 the next day is true, 00:01 to 23:59 on
  // one day is false.
  return ParseTimeStartDay(currentTime) > ParseTimeStartDay(oldTime);
}

DateTime TimeManager::ParseTimeStartWeek(DateTime time) {
  const DateTime midnight = ParseTimeStartDay(time);
  engine::log::info("time.DayOfWeek {}", engine::dayOfWeekName(midnight.dayOfWeek()));
  // Sunday counts as 0 and Monday as 1, so Wednesday (3) moves back two days and Sunday moves
  // forward one.
  return midnight.addDays(1 - static_cast<int>(midnight.dayOfWeek()));
}

DateTime TimeManager::GetLastDayOfMonth(DateTime time) {
  const DateTime first(time.year(), time.month(), 1);
  return first.addDays(DateTime::daysInMonth(time.year(), time.month()) - 1);
}

DateTime TimeManager::EndOfDay(DateTime param) { return ParseTimeStartDay(param).addDays(1).addMilliseconds(-1); }

int32_t TimeManager::GetWeekNumberOfMonth(DateTime date) {
  const DateTime day = ParseTimeStartDay(date);
  // Days to add to reach the first Monday: 0 from a Monday (7 % 7), 1 from a Sunday (8 % 7), 6
  // from a Tuesday.
  const auto firstMonday = [](DateTime first) { return first.addDays((8 - static_cast<int>(first.dayOfWeek())) % 7); };
  DateTime first(day.year(), day.month(), 1);
  DateTime monday = firstMonday(first);
  // In a month that begins on a Wednesday the first Monday is the 6th, so the 3rd is counted from
  // the previous month's first Monday. If that month had 30 days, its first Monday was the 1st, 32
  // days earlier, and the result is 32 / 7 + 1 = 5.
  if (monday > day) {
    first = first.addMonths(-1);
    monday = firstMonday(first);
  }
  return (day - monday).days() / 7 + 1;
}

int64_t TimeManager::TimeLeftPassTheDay(DateTime currentTime) {
  // Exactly at midnight this gives a full 86400, not 0.
  return CaculateTime(currentTime, ParseTimeStartDay(currentTime).addDays(1));
}

int64_t TimeManager::CaculateTime(DateTime oldTime, DateTime newTime) {
  // The parts carry the sign of the span and fractions are dropped: 1 day 02:03:04.9 gives 86400 +
  // 7200 + 180 + 4 = 93784, in either argument order.
  const engine::TimeSpan span = newTime - oldTime;
  // Unsigned arithmetic wraps where the old 32-bit sum did, without undefined overflow.
  const uint32_t sum = static_cast<uint32_t>(span.days()) * 86400u + static_cast<uint32_t>(span.hours()) * 3600u +
                       static_cast<uint32_t>(span.minutes()) * 60u + static_cast<uint32_t>(span.seconds());
  // Widened before taking the absolute value, since the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  return std::llabs(static_cast<int64_t>(static_cast<int32_t>(sum)));
}

double TimeManager::CaculateDetalTime(DateTime oldTime, DateTime newTime) {
  return (newTime - oldTime).totalMilliseconds();
}

// A gap of 1250 ms gives 250, because whole seconds belong to another component.
int64_t TimeManager::CaculatePing(DateTime oldTime, DateTime newTime) { return (newTime - oldTime).milliseconds(); }

void TimeManager::ShowTime(std::string& remainingTime_Text, int64_t remainingTime) {
  const int64_t t = remainingTime;
  // Each unit is taken from what the larger one leaves: 3725 gives 1, 2 and 5, shown as "1:02:05".
  const int64_t h = t / 3600, m = t % 3600 / 60, s = t % 60;
  if (t < 60) {
    remainingTime_Text = Plain(s);
  } else if (t < 3600) {
    remainingTime_Text = Plain(m) + ":" + TwoDigit(s);
  } else if (t < 86400) {
    remainingTime_Text = Plain(h) + ":" + TwoDigit(m) + ":" + TwoDigit(s);
  }
}

std::string TimeManager::ShowTime(int64_t remainingTime) {
  const int64_t t = remainingTime;
  const int64_t m = t % 3600 / 60, s = t % 60;
  if (t < 60) return "00:00:" + TwoDigit(s);
  if (t < 3600) return "00:" + TwoDigit(m) + ":" + TwoDigit(s);
  if (t < 86400) return Plain(t / 3600) + ":" + TwoDigit(m) + ":" + TwoDigit(s);
  // Minutes and seconds are cut, not rounded: 93784 reads "1 Day 2 Hour".
  return Plain(t / 86400) + " Day " + Plain(t % 86400 / 3600) + " Hour";
}

std::string TimeManager::ShowTime2(int64_t remainingTime) {
  const int64_t t = remainingTime;
  if (t < 60) return "00:" + TwoDigit(t % 60);
  // No hour field here: 65 reads "01:05", where ShowTime gives "00:01:05".
  if (t < 3600) return TwoDigit(t % 3600 / 60) + ":" + TwoDigit(t % 60);
  return ShowTime(t);
}

std::string TimeManager::ShowTime3(int64_t remainingTime) {
  const int64_t t = remainingTime;
  if (t < 3600) return ShowTime(t);
  // Pads the hour, which ShowTime does not: 3725 reads "01:02:05".
  if (t < 86400) return TwoDigit(t / 3600) + ":" + TwoDigit(t % 3600 / 60) + ":" + TwoDigit(t % 60);
  return Plain(t / 86400) + " Days";
}

std::string TimeManager::ShowMinutesTime(int64_t remainingTime) {
  if (remainingTime < 60) return "00:" + TwoDigit(remainingTime % 60);
  return "00:00";
}

std::string TimeManager::ToDateTimeString(int64_t seconds) {
  if (seconds < 60) return Plain(seconds) + " s";
  if (seconds < 3600) return Plain(seconds / 60) + "m:" + TwoDigit(seconds % 60) + "s";
  // There is no day unit, so the hours keep growing: 93784 reads "26h:03m:04s".
  return Plain(seconds / 3600) + "h:" + TwoDigit(seconds % 3600 / 60) + "m:" + TwoDigit(seconds % 60) + "s";
}

void TimeManager::ShowTimeOfText(std::string& /*remainingTime_Text*/, int64_t /*remainingTime*/) {}

void TimeManager::ShowTimeTextOptimal(float& remainingTime, float& timer, std::string& remainingTime_Text) {
  const float frame = engine::Time::unscaledDeltaTime();
  // Both floats belong to the caller and carry the countdown from frame to frame, so each label
  // needs its own pair.
  remainingTime -= frame;
  timer += frame;
  // Above a day ShowTime prints only days and hours, so an hourly rewrite is enough. The interval
  // is chosen anew each frame: when the day mark is reached, a timer already past 1 rewrites the
  // label at once.
  const float interval = remainingTime > 86400 ? 3600.f : 1.f;
  if (timer >= interval) {
    // Truncated toward zero; a non-finite or huge value is held inside int64 instead of overflowing.
    const double whole = std::isnan(remainingTime) ? 0.0 : std::clamp<double>(remainingTime, -9.2e18, 9.2e18);
    remainingTime_Text = ShowTime(static_cast<int64_t>(whole));
    // The excess is dropped (1.02 becomes 0, not 0.02), which can delay a rewrite but not falsify
    // the text, as remainingTime is counted separately.
    timer = 0;
  }
}
