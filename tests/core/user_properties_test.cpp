// The hub's record of opens: first-open and last-open dates, retention in whole days and one more
// day played per start after a midnight, whatever the gap and even when the clock went back.
#include "core/GameController.h"
#include "core/StoredDateTime.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Builds a wall-clock time in 2025 of local kind, with seconds at zero, so the cases below differ
// only in month, day, hour and minute.
DateTime Local(int month, int day, int hour, int minute = 0) {
  return DateTime(2025, month, day, hour, minute, 0, DateTimeKind::Local);
}

// With the clock pinned, both dates must hold the very same text.
TEST(SetUserProperties, FirstStartRecordsOneMomentForBothDates) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  game_testing::ScopedZone zone("Asia/Bangkok");
  game_testing::PinnedClock clock(Local(6, 10, 10));
  GameController::SetUserProperties();
  auto& prefs = game.engine.prefs();
  EXPECT_EQ(prefs.getString("FIRST_TIME_OPEN_GAME"), StoredDateTime::Format(Local(6, 10, 10)));
  EXPECT_EQ(prefs.getString("LAST_TIME_OPEN_GAME"), prefs.getString("FIRST_TIME_OPEN_GAME"));
  // The fallback of -1 differs from the expected 0, so this passes only if the key was really
  // written.
  EXPECT_EQ(prefs.getInt("FIRST_TIME_INSTALL", -1), 0);
  EXPECT_EQ(UseProfile::RetentionD(), 0);
  EXPECT_EQ(UseProfile::DaysPlayed(), 1);
  EXPECT_FALSE(prefs.hasKey("days_played"));  // keeps its default
  // The call has to save its own changes, since the test never saves.
  EXPECT_FALSE(prefs.hasUnsavedChanges());
}

// Retention counts full 24-hour spans, days played counts a change of date. From 10 June 10:00 to
// 11 June 22:00 is 36 hours, giving 1 and 2; from 23:59 to 00:01 is two minutes, giving 0 and 2.
TEST(SetUserProperties, LaterStartsCountWholeDaysAndOneDayPlayedPerNewDay) {
  struct Case {
    const char* what;
    DateTime first, later;
    int retention, daysPlayed;
    bool lastOpenMoves;
  };
  const Case cases[] = {
      {"36 hours later", Local(6, 10, 10), Local(6, 11, 22), 1, 2, true},
      {"same calendar day", Local(6, 10, 10), Local(6, 10, 23, 59), 0, 1, false},
      {"five days later", Local(6, 10, 10), Local(6, 15, 10), 5, 2, true},
      {"23:59 then 00:01", Local(6, 10, 23, 59), Local(6, 11, 0, 1), 0, 2, true},
      {"clock set back", Local(6, 10, 10), Local(6, 8, 10), 0, 1, false},
  };
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  game_testing::ScopedZone zone("Asia/Bangkok");
  for (const Case& c : cases) {
    // Empty preferences make the next call a first start again, so no case inherits dates from the
    // one before.
    game.engine.prefs().deleteAll();
    game_testing::PinnedClock clock(c.first);
    GameController::SetUserProperties();
    // Moves the clock already pinned, so the second call sees the later time.
    clock.set(c.later);
    GameController::SetUserProperties();
    EXPECT_EQ(UseProfile::RetentionD(), c.retention) << c.what;
    EXPECT_EQ(UseProfile::DaysPlayed(), c.daysPlayed) << c.what;
    EXPECT_EQ(UseProfile::FirstTimeOpenGame(), c.first) << c.what;
    EXPECT_EQ(UseProfile::LastTimeOpenGame(), c.lastOpenMoves ? c.later : c.first) << c.what;
  }
}

}  // namespace
