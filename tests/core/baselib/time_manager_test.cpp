// Date helpers and countdown texts at their edges, and the clock component.
#include "core/baselib/TimeManager.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// 90 x 60 + 30.9 is 5430.9 s, and the fraction is dropped, not rounded up. The century at the end
// is 36524 days or 3155673600 s; less 2^32 that is -1139293696, and the result is given without
// its sign.
TEST(TimeManager, SecondsBetweenDatesIgnoreOrderKindAndFraction) {
  const DateTime a(2025, 3, 1, 10, 0, 0);
  const DateTime b = a.addSeconds(90 * 60 + 30.9);
  EXPECT_EQ(TimeManager::CaculateTime(a, b), 5430);
  EXPECT_EQ(TimeManager::CaculateTime(b, a), 5430);
  const DateTime now(2025, 3, 1, 13, 14, 15, DateTimeKind::Local);
  EXPECT_EQ(TimeManager::CaculateTime(TimeManager::ParseTimeStartDay(now), now), 13 * 3600 + 14 * 60 + 15);
  // Beyond 2^31 seconds the 32-bit sum wraps as the old code's did.
  EXPECT_EQ(TimeManager::CaculateTime(DateTime(1900, 1, 1), DateTime(2000, 1, 1)), 1139293696);
  // This is the millisecond part of the difference and not its total: 1.25 s gives 250, with the
  // sign following the order of the arguments. CaculateDetalTime below gives the whole 1250.
  EXPECT_EQ(TimeManager::CaculatePing(a, a.addSeconds(1.25)), 250);
  EXPECT_EQ(TimeManager::CaculatePing(a.addSeconds(1.25), a), -250);
  EXPECT_DOUBLE_EQ(TimeManager::CaculateDetalTime(a, a.addSeconds(1.25)), 1250.0);
}

TEST(TimeManager, CalendarHelpers) {
  // The calendar date decides, not the time elapsed: two minutes across midnight count, almost 24
  // hours within one day do not, and going backwards does not either.
  EXPECT_TRUE(TimeManager::IsPassTheDay(DateTime(2025, 1, 1, 23, 59, 0), DateTime(2025, 1, 2, 0, 1, 0)));
  EXPECT_FALSE(TimeManager::IsPassTheDay(DateTime(2025, 1, 1, 0, 1, 0), DateTime(2025, 1, 1, 23, 59, 0)));
  EXPECT_FALSE(TimeManager::IsPassTheDay(DateTime(2025, 1, 2), DateTime(2025, 1, 1)));
  engine::log::Capture capture;
  // 12 January 2025 is a Sunday, and it gives the Monday after it. The Saturday before gives the
  // Monday that began its week, the 6th.
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2025, 1, 12, 9, 0, 0)), DateTime(2025, 1, 13));
  EXPECT_TRUE(capture.contains("time.DayOfWeek Sunday", engine::log::Level::Info));
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2025, 1, 11)), DateTime(2025, 1, 6));
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2025, 1, 6, 18, 0, 0)), DateTime(2025, 1, 6));
  EXPECT_EQ(TimeManager::GetLastDayOfMonth(DateTime(2024, 2, 10)), DateTime(2024, 2, 29));
  EXPECT_EQ(TimeManager::EndOfDay(DateTime(2025, 5, 5, 8, 0, 0)), DateTime(2025, 5, 5, 23, 59, 59, 999));
  // From 23:59:30.500 to the day's end at 23:59:59.999 is 29.499 s, cut to 29.
  EXPECT_EQ(TimeManager::TimeLeftPassTheDay(DateTime(2025, 5, 5, 23, 59, 30, 500)), 29);
  EXPECT_EQ(TimeManager::ParseTimeStartDay(DateTime(2025, 5, 5, 8, 0, 0, DateTimeKind::Local)).kind(),
            DateTimeKind::Unspecified);

  // Weeks start on Monday and belong to the month of that Monday. 1 January 2025 is a Wednesday in
  // the week of 30 December, the fifth Monday of December, hence 5; the count starts at 1 on 6
  // January.
  const struct {
    DateTime date;
    int week;
  } weeks[] = {{DateTime(2025, 1, 1), 5},
               {DateTime(2025, 1, 6), 1},
               {DateTime(2025, 1, 12), 1},
               {DateTime(2025, 1, 13), 2},
               {DateTime(2025, 3, 31, 12, 0, 0), 5}};
  for (const auto& c : weeks) EXPECT_EQ(TimeManager::GetWeekNumberOfMonth(c.date), c.week) << c.date.toString();
}

TEST(TimeManager, CountdownTexts) {
  // The rows sit at the borders between formats. 90061 s is 1 day, 1 hour, 1 minute and 1 second,
  // of which the day texts keep only the largest parts. The minutes text falls to "00:00" from 60
  // s on, and a negative count shows its sign behind the padding zero.
  const struct {
    int64_t t;
    const char *showTime, *showTime2, *showTime3, *minutes;
  } cases[] = {
      {0, "00:00:00", "00:00", "00:00:00", "00:00"},
      {7, "00:00:07", "00:07", "00:00:07", "00:07"},
      {59, "00:00:59", "00:59", "00:00:59", "00:59"},
      {60, "00:01:00", "01:00", "00:01:00", "00:00"},
      {65, "00:01:05", "01:05", "00:01:05", "00:00"},
      {3599, "00:59:59", "59:59", "00:59:59", "00:00"},
      {3605, "1:00:05", "1:00:05", "01:00:05", "00:00"},
      {86399, "23:59:59", "23:59:59", "23:59:59", "00:00"},
      {90061, "1 Day 1 Hour", "1 Day 1 Hour", "1 Days", "00:00"},
      {-5, "00:00:0-5", "00:0-5", "00:00:0-5", "00:0-5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeManager::ShowTime(c.t), c.showTime) << c.t;
    EXPECT_EQ(TimeManager::ShowTime2(c.t), c.showTime2) << c.t;
    EXPECT_EQ(TimeManager::ShowTime3(c.t), c.showTime3) << c.t;
    EXPECT_EQ(TimeManager::ShowMinutesTime(c.t), c.minutes) << c.t;
  }
  const struct {
    int64_t t;
    const char* label;
  } labels[] = {{5, "5"}, {65, "1:05"}, {3605, "1:00:05"}, {86400, "unchanged"}};
  for (const auto& c : labels) {
    // Filled beforehand because from one day on this overload leaves the label as it was.
    std::string label = "unchanged";
    TimeManager::ShowTime(label, c.t);
    EXPECT_EQ(label, c.label) << c.t;
  }
  EXPECT_EQ(TimeManager::ToDateTimeString(45), "45 s");
  EXPECT_EQ(TimeManager::ToDateTimeString(427), "7m:07s");
  EXPECT_EQ(TimeManager::ToDateTimeString(7507), "2h:05m:07s");
}

TEST(TimeManager, OptimalLabelRefreshesEverySecondOfRealTimeAndRunsPastZero) {
  engine::Engine engine;
  engine.time().timeScale = 0;  // real time drives it
  float remaining = 1.5f, timer = 0;
  std::string label = "start";
  // 59 frames are about 0.98 s, just short of the first refresh. Two more go past 1 s even if the
  // summed floats fall slightly short at the 60th; about 0.5 s then remains, which shows as zero.
  for (int frame = 0; frame < 59; ++frame) {
    engine.frame(1.f / 60);
    TimeManager::ShowTimeTextOptimal(remaining, timer, label);
  }
  EXPECT_EQ(label, "start");
  for (int frame = 0; frame < 2; ++frame) {
    engine.frame(1.f / 60);
    TimeManager::ShowTimeTextOptimal(remaining, timer, label);
  }
  EXPECT_EQ(label, "00:00:00");
  // Past zero it goes on counting down: the first refresh below -1 s shows -1.
  for (int frame = 0; frame < 300 && label == "00:00:00"; ++frame) {
    engine.frame(1.f / 60);
    TimeManager::ShowTimeTextOptimal(remaining, timer, label);
  }
  // Refreshes come about a second apart: near 2 s the remainder is about -0.5 and still shows as
  // zero, near 3 s it is about -1.5 and shows as -1.
  EXPECT_LT(remaining, -1.f);
  EXPECT_EQ(label, "00:00:0-1");
}

TEST(UnbiasedTime, OneClockThatFollowsTheDeviceZoneAtOnce) {
  engine::Engine engine;
  // In this POSIX form the sign counts westward, so "UTC-7" is seven hours ahead of UTC: 05:00
  // becomes 12:00. "UTC+3" below is three hours behind, giving 02:00.
  game_testing::ScopedZone zone("UTC-7");
  game_testing::PinnedClock clock(DateTime(2025, 1, 1, 5, 0, 0, DateTimeKind::Utc));
  UnbiasedTime& first = UnbiasedTime::Instance();
  EXPECT_EQ(&UnbiasedTime::Instance(), &first);
  EXPECT_EQ(first.gameObject().name(), "UnbiasedTimeSingleton");
  EXPECT_EQ(first.Now(), DateTime(2025, 1, 1, 12, 0, 0));
  EXPECT_EQ(first.Now().kind(), DateTimeKind::Local);
  // Only the zone changes while the clock stays pinned, so the new result shows that Now() keeps
  // no earlier offset.
  game_testing::ScopedZone::set("UTC+3");
  EXPECT_EQ(first.Now(), DateTime(2025, 1, 1, 2, 0, 0));

  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  engine.quit();
  EXPECT_EQ(first.timeOffset, 0);
  EXPECT_TRUE(first.IsUsingSystemTime());
}

}  // namespace
