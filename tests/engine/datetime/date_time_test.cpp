// The date type's exact tick values, calendar fields, clamping, the packed stored form and how
// local time follows a zone change made while the program runs.
#include "engine/datetime/date_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int64_t kDay = TimeSpan::TicksPerDay;
constexpr int64_t kHour = TimeSpan::TicksPerHour;

// Sets the process time zone (POSIX TZ strings need no zone database) and restores it afterwards.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) savedTz_ = tz;
  }
  void TearDown() override {
    DateTime::setNowOverride(std::nullopt);
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // "UTC-7" is seven hours ahead of universal time, "UTC+3" three hours behind. The zone is read
  // once at start, so a change made while running takes a tzset() to show, as on a device restart.
  static void zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

TEST(DateTime, ExactTicksAndFields) {
  const DateTime newYear(2025, 1, 1);
  EXPECT_EQ(newYear.ticks(), 638712864000000000);
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).ticks() + 9999, DateTime::MaxTicks);
  EXPECT_EQ(DateTime::minValue().ticks(), 0);
  EXPECT_EQ(DateTime::minValue().dayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(newYear.dayOfWeek(), DayOfWeek::Wednesday);
  EXPECT_STREQ(dayOfWeekName(newYear.dayOfWeek()), "Wednesday");

  const DateTime t(2024, 2, 29, 23, 59, 30, 500, DateTimeKind::Local);
  EXPECT_EQ(t.year(), 2024);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.day(), 29);
  EXPECT_EQ(t.hour(), 23);
  EXPECT_EQ(t.minute(), 59);
  EXPECT_EQ(t.second(), 30);
  EXPECT_EQ(t.millisecond(), 500);
  EXPECT_EQ(t.dayOfYear(), 60);
  EXPECT_EQ(t.kind(), DateTimeKind::Local);
  EXPECT_EQ(t.date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.date().kind(), DateTimeKind::Local);
  EXPECT_EQ(t.toString(), "2024-02-29 23:59:30.5000000 local");

  EXPECT_FALSE(DateTime::tryCreate(2023, 2, 29));
  EXPECT_TRUE(DateTime::tryCreate(2000, 2, 29));
  EXPECT_FALSE(DateTime::tryCreate(1900, 2, 29));
  EXPECT_FALSE(DateTime::tryCreate(10000, 1, 1));
  EXPECT_FALSE(DateTime::tryCreate(2025, 1, 1, 24));
  EXPECT_FALSE(DateTime::fromTicks(-1));
  EXPECT_FALSE(DateTime::fromTicks(DateTime::MaxTicks + 1));
}

TEST(DateTime, CalendarFieldsRoundTripAcrossTheWholeRange) {
  for (int64_t day = 0; day * kDay <= DateTime::MaxTicks; day += 997) {
    const DateTime d(day * kDay);
    ASSERT_EQ(DateTime(d.year(), d.month(), d.day()), d) << d.toString();
  }
}

TEST(DateTime, ArithmeticClampsAndSpansTruncateTowardZero) {
  EXPECT_EQ(DateTime::maxValue().addDays(1), DateTime::maxValue());
  EXPECT_EQ(DateTime::minValue().addTicks(-1), DateTime::minValue());
  EXPECT_EQ(DateTime(2025, 1, 1).addDays(1e300), DateTime::maxValue());
  EXPECT_EQ(DateTime(2025, 1, 1).addSeconds(-1e300), DateTime::minValue());
  EXPECT_EQ(DateTime(2025, 1, 1).addDays(std::nan("")), DateTime(2025, 1, 1));
  EXPECT_EQ(DateTime(2025, 1, 31, 8, 0, 0).addMonths(1), DateTime(2025, 2, 28, 8, 0, 0));
  EXPECT_EQ(DateTime(2025, 1, 15).addMonths(-1), DateTime(2024, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).addYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(9999, 12, 1).addMonths(1), DateTime::maxValue());
  EXPECT_EQ(DateTime(1, 1, 1).addMonths(-1), DateTime::minValue());
  EXPECT_EQ(DateTime(2025, 1, 1).addYears(2'000'000'000), DateTime::maxValue());
  EXPECT_EQ(DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Local).addHours(30).kind(), DateTimeKind::Local);

  const DateTime a(2025, 1, 1, 10, 0, 0);
  const DateTime b = a.addSeconds(90 * 60 + 30.9);
  const TimeSpan forward = b - a;
  EXPECT_EQ(forward.ticks(), 54309000000);
  EXPECT_EQ(forward.hours(), 1);
  EXPECT_EQ(forward.minutes(), 30);
  EXPECT_EQ(forward.seconds(), 30);
  EXPECT_EQ(forward.milliseconds(), 900);
  EXPECT_DOUBLE_EQ(forward.totalSeconds(), 5430.9);
  const TimeSpan back = a - b;
  EXPECT_EQ(back.hours(), -1);
  EXPECT_EQ(back.minutes(), -30);
  EXPECT_EQ(back.seconds(), -30);
  EXPECT_EQ(back.milliseconds(), -900);
  EXPECT_EQ(back.days(), 0);
  EXPECT_EQ((DateTime::maxValue() - DateTime::minValue()).days(), 3652058);
  EXPECT_EQ(-TimeSpan(std::numeric_limits<int64_t>::min()), TimeSpan(std::numeric_limits<int64_t>::max()));
  EXPECT_EQ(TimeSpan(std::numeric_limits<int64_t>::max()) + TimeSpan(1), TimeSpan(std::numeric_limits<int64_t>::max()));
  EXPECT_LT(a, b);
  // Comparison ignores the kind, as stored dates of different kinds are compared by ticks.
  EXPECT_EQ(a, a.withKind(DateTimeKind::Utc));
}

TEST_F(ZoneTest, PackedFormMatchesTheStoredExamples) {
  zone("UTC-7");
  const DateTime noonLocal(2025, 1, 1, 12, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(noonLocal.toBinary(), -8584658992854775808);
  EXPECT_EQ(DateTime(2025, 1, 1).toBinary(), 638712864000000000);
  const DateTime utc(2025, 1, 1, 5, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.toBinary(), 638713044000000000 | (int64_t{1} << 62));

  const auto back = DateTime::fromBinary(-8584658992854775808);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, noonLocal);
  EXPECT_EQ(back->kind(), DateTimeKind::Local);
  const auto utcBack = DateTime::fromBinary(utc.toBinary());
  ASSERT_TRUE(utcBack);
  EXPECT_EQ(utcBack->kind(), DateTimeKind::Utc);
  EXPECT_EQ(*utcBack, utc);
}

TEST_F(ZoneTest, StoredLocalTimeShowsTheSameInstantAfterAZoneChange) {
  zone("UTC-7");
  const int64_t packed = DateTime(2025, 1, 1, 12, 0, 0, DateTimeKind::Local).toBinary();
  zone("UTC+3");
  const auto read = DateTime::fromBinary(packed);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, DateTime(2025, 1, 1, 2, 0, 0));
  EXPECT_EQ(read->toUniversalTime(), DateTime(2025, 1, 1, 5, 0, 0));
}

TEST_F(ZoneTest, RoundTripsAtTheEndsOfTheRangeInZonesAheadAndBehind) {
  const DateTime values[] = {DateTime::minValue(), DateTime(1, 1, 1, 3, 0, 0), DateTime(2025, 6, 30, 23, 59, 59, 999),
                             DateTime(9999, 12, 31, 22, 0, 0), DateTime::maxValue()};
  for (const char* tz : {"UTC-7", "UTC+5", "UTC0"}) {
    zone(tz);
    for (const DateTime& v : values) {
      for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        const DateTime value = v.withKind(kind);
        const auto back = DateTime::fromBinary(value.toBinary());
        ASSERT_TRUE(back) << tz << " " << value.toString();
        EXPECT_EQ(back->ticks(), value.ticks()) << tz << " " << value.toString();
        EXPECT_EQ(back->kind(), kind);
      }
    }
  }
}

TEST(DateTime, UnreadablePackedValuesAreReported) {
  EXPECT_FALSE(DateTime::fromBinary(DateTime::MaxTicks + 1));
  EXPECT_FALSE(DateTime::fromBinary(static_cast<int64_t>((uint64_t{1} << 62) | uint64_t(DateTime::MaxTicks + 1))));
  EXPECT_FALSE(DateTime::fromBinary(std::numeric_limits<int64_t>::max()));
  // Local with a universal instant past the largest date even after the zone offset.
  EXPECT_FALSE(
      DateTime::fromBinary(static_cast<int64_t>((uint64_t{1} << 63) | uint64_t(DateTime::MaxTicks + 2 * kDay))));
}

TEST_F(ZoneTest, NowFollowsTheZoneAtOnceAndTheOverridePinsTheInstant) {
  DateTime::setNowOverride(DateTime(2025, 1, 1, 5, 0, 0, DateTimeKind::Utc));
  zone("UTC-7");
  EXPECT_EQ(DateTime::now(), DateTime(2025, 1, 1, 12, 0, 0));
  EXPECT_EQ(DateTime::now().kind(), DateTimeKind::Local);
  zone("UTC+3");
  EXPECT_EQ(DateTime::now(), DateTime(2025, 1, 1, 2, 0, 0));
  EXPECT_EQ(DateTime::utcNow(), DateTime(2025, 1, 1, 5, 0, 0));
  EXPECT_EQ(DateTime::utcNow().kind(), DateTimeKind::Utc);

  DateTime::setNowOverride(std::nullopt);
  const DateTime before = DateTime::utcNow();
  EXPECT_GT(before, DateTime(2024, 1, 1));
  const DateTime local = DateTime::now();
  const DateTime universal = DateTime::utcNow();
  EXPECT_NEAR((local - universal).totalHours(), -3, 0.01);
}

TEST_F(ZoneTest, DaylightSavingOffsetDependsOnTheDate) {
  zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(DateTime::localUtcOffset(DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Local)).ticks(), 1 * kHour);
  EXPECT_EQ(DateTime::localUtcOffset(DateTime(2025, 7, 15, 12, 0, 0, DateTimeKind::Local)).ticks(), 2 * kHour);
  EXPECT_EQ(DateTime(2025, 7, 15, 10, 0, 0, DateTimeKind::Utc).toLocalTime(), DateTime(2025, 7, 15, 12, 0, 0));
  EXPECT_EQ(DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Local).toUniversalTime(), DateTime(2025, 1, 15, 11, 0, 0));
  // Unspecified counts as local going to universal and as universal going to local.
  EXPECT_EQ(DateTime(2025, 7, 15, 12, 0, 0).toUniversalTime(), DateTime(2025, 7, 15, 10, 0, 0));
  EXPECT_EQ(DateTime(2025, 7, 15, 12, 0, 0).toLocalTime(), DateTime(2025, 7, 15, 14, 0, 0));
  // 02:30 is skipped in spring (the winter offset counts) and comes twice in autumn (the second counts).
  EXPECT_EQ(DateTime::localUtcOffset(DateTime(2025, 3, 30, 2, 30, 0, DateTimeKind::Local)).ticks(), 1 * kHour);
  EXPECT_EQ(DateTime(2025, 10, 26, 2, 30, 0, DateTimeKind::Local).toUniversalTime(),
            DateTime(2025, 10, 26, 1, 30, 0, DateTimeKind::Utc));
}

// Workers convert while the main thread does (under the thread sanitizer this is the race check).
TEST_F(ZoneTest, ConversionsOnSeveralThreadsAgree) {
  zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const DateTime summer(2025, 7, 15, 10, 0, 0, DateTimeKind::Utc);
  std::vector<std::thread> workers;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        if (summer.toLocalTime() != DateTime(2025, 7, 15, 12, 0, 0)) ++wrong;
        if (DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Local).toUniversalTime().hour() != 11) ++wrong;
        DateTime::now();
      }
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
