// Date helpers: whole seconds between two dates (what the ad cooldowns, the force-update delay
// and the day reset compare with their limits), midnights for calendar-day comparisons, and the
// countdown texts of timers. Dates built here from year, month and day are unspecified-kind.
#pragma once

#include "engine/datetime/date_time.h"

#include <cstdint>
#include <string>

class TimeManager {
 public:
  // The device's local time, read from the system clock directly (not through UnbiasedTime).
  static engine::DateTime GetCurrentRealTime();
  static engine::DateTime ParseTimeStartDay(engine::DateTime time);
  // True when currentTime's calendar date is later than oldTime's.
  static bool IsPassTheDay(engine::DateTime oldTime, engine::DateTime currentTime);
  // The Monday of the week at 00:00 (a Sunday moves forward to the next Monday); logs the weekday.
  static engine::DateTime ParseTimeStartWeek(engine::DateTime time);
  static engine::DateTime GetLastDayOfMonth(engine::DateTime time);
  // 23:59:59.999 of the date.
  static engine::DateTime EndOfDay(engine::DateTime param);
  // Weeks begin on Monday; days before a month's first Monday count in the previous month's last week.
  static int32_t GetWeekNumberOfMonth(engine::DateTime date);
  // Whole seconds until the next midnight.
  static int64_t TimeLeftPassTheDay(engine::DateTime currentTime);

  // |days*86400 + hours*3600 + minutes*60 + seconds| of newTime - oldTime, summed in 32 bits with
  // wrap-around as the old code did: the whole seconds between the two for spans below ~68 years.
  static int64_t CaculateTime(engine::DateTime oldTime, engine::DateTime newTime);
  // newTime - oldTime in milliseconds, with sign and fraction.
  static double CaculateDetalTime(engine::DateTime oldTime, engine::DateTime newTime);
  // Only the milliseconds component (-999 to 999) of newTime - oldTime.
  static int64_t CaculatePing(engine::DateTime oldTime, engine::DateTime newTime);

  // Countdown texts of a remaining time in whole seconds (see each for its layout).
  // Writes "s", "m:ss" or "h:mm:ss" into the label's text; from one day on leaves it unchanged.
  static void ShowTime(std::string& remainingTime_Text, int64_t remainingTime);
  // "00:00:ss", "00:mm:ss", "h:mm:ss", then "d Day h Hour".
  static std::string ShowTime(int64_t remainingTime);
  // "00:ss", "mm:ss", then as ShowTime.
  static std::string ShowTime2(int64_t remainingTime);
  // As ShowTime below an hour, "hh:mm:ss", then "d Days".
  static std::string ShowTime3(int64_t remainingTime);
  // "00:ss" below a minute, else "00:00".
  static std::string ShowMinutesTime(int64_t remainingTime);
  // "45 s", "7m:07s", "2h:05m:07s".
  static std::string ToDateTimeString(int64_t seconds);
  // Kept for callers of the old toolbox; writes nothing.
  static void ShowTimeOfText(std::string& remainingTime_Text, int64_t remainingTime);
  // Call once per frame: counts both floats by the frame's real (unscaled) seconds and rewrites
  // the label with ShowTime every second, or every hour while more than a day remains.
  // remainingTime goes on below zero.
  static void ShowTimeTextOptimal(float& remainingTime, float& timer, std::string& remainingTime_Text);
};
