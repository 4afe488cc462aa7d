// The text form of stored dates: the exact texts of known values, what counts as unreadable, and a
// local date keeping its instant across a change of time zone.
#include "core/StoredDateTime.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game_testing::ScopedZone;

TEST(StoredDateTime, KnownValuesHaveTheirExactTexts) {
  ScopedZone bangkok("Asia/Bangkok");  // 7 hours ahead of universal time, no daylight saving
  struct Case {
    DateTime value;
    const char* text;
  };
  const Case cases[] = {
      {DateTime(2025, 1, 1, 12, 0, 0, DateTimeKind::Local), "-8584658992854775808"},
      {DateTime(2025, 1, 1), "638712864000000000"},
      {DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc), "5250398882427387904"},
      {DateTime(), "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredDateTime::Format(c.value), c.text);
    const auto back = StoredDateTime::Parse(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->ticks(), c.value.ticks()) << c.text;
    EXPECT_EQ(back->kind(), c.value.kind()) << c.text;
  }
}

TEST(StoredDateTime, SpacesAndOneSignAreAcceptedAnythingElseIsUnreadable) {
  for (const char* text : {" 638712864000000000", "638712864000000000\t\n", "+638712864000000000"})
    EXPECT_EQ(StoredDateTime::Parse(text), DateTime(2025, 1, 1)) << text;
  for (const char* text : {"", " ", "abc", "12abc", "1 2", "--5", "+-5", "++5", "-+5", "+", "-", "0x10", "1e5", "1.0",
                           "99999999999999999999", "-99999999999999999999", "3155378976000000000"})
    EXPECT_FALSE(StoredDateTime::Parse(text)) << '"' << text << '"';
}

TEST(StoredDateTime, LocalDateKeepsItsInstantAcrossAZoneChange) {
  ScopedZone zone("Asia/Bangkok");
  const DateTime noon(2025, 1, 1, 12, 0, 0, DateTimeKind::Local);
  const std::string text = StoredDateTime::Format(noon);
  EXPECT_EQ(text.front(), '-');
  EXPECT_EQ(StoredDateTime::Parse(text)->hour(), 12);

  ScopedZone::set("America/Bogota");  // 5 hours behind universal time: 12 hours from Bangkok
  const auto there = StoredDateTime::Parse(text);
  ASSERT_TRUE(there);
  EXPECT_EQ(there->kind(), DateTimeKind::Local);
  EXPECT_EQ(*there, DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(StoredDateTime::Format(*there), text);  // the same instant, written the same way
}

}  // namespace
