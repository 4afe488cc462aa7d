/*
 * Drives a timer scheduler by hand through tick(), whose first argument advances game time and
 * whose second advances real time, so no test depends on a clock. Callbacks record their calls in
 * locals, and the checks compare these with the ticks given. The handles returned on creation are
 * used to cancel timers and to ask whether they are still active.
 */
#include "engine/timer/timer_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TimerScheduler, GameTimeWaitsWhilePausedRealTimeDoesNot) {
  TimerScheduler timers;
  int game = 0, real = 0;
  const Timer gameTimer = timers.after(
      0, [&] { ++game; }, TimeKind::Game);
  timers.after(
      1, [&] { ++real; }, TimeKind::Real);

  // Two half seconds bring real time to 1, enough for the real timer, while game time stays at 0.
  timers.tick(0, 0.5f);
  timers.tick(0, 0.5f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0) << "game time is stopped, even a zero delay waits";
  EXPECT_TRUE(gameTimer.active());

  timers.tick(0.25f, 0.25f);
  timers.tick(0.25f, 0.25f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1) << "a one-shot timer runs once";
  EXPECT_FALSE(gameTimer.active());
  EXPECT_EQ(timers.activeCount(), 0u);
}

TEST(TimerScheduler, RepeatingRunsAtMostOncePerTickAndKeepsItsCadence) {
  TimerScheduler timers;
  std::vector<int> fires;  // tick number of each call
  int tickNumber = 0;
  timers.every(
      1, [&] { fires.push_back(tickNumber); }, TimeKind::Real);
  int immediate = 0;
  timers.every(
      10, [&] { ++immediate; }, TimeKind::Real, 0);

  // The steps are exact in binary floating point, so the running total hits 4.0 and 5.0 exactly at
  // ticks 4 and 6 and rounding cannot push a call to a later tick.
  for (float delta : {0.5f, 3.0f, 0.25f, 0.25f, 0.5f, 0.5f}) {  // a 3 s hitch, ending at 3.5 s
    ++tickNumber;
    timers.tick(delta, delta);
  }
  // Due at 1.0 (seen at 3.5: once, the missed 2.0 and 3.0 dropped), then 4.0 and 5.0 on cadence.
  EXPECT_EQ(fires, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(immediate, 1) << "a first delay of 0 runs at the first tick, then every 10 s";
}

TEST(TimerScheduler, CallbacksMayDisposeAndCreateTimers) {
  TimerScheduler timers;
  std::vector<std::string> log;
  Timer second;
  Timer self;
  self = timers.every(
      1,
      [&] {
        log.push_back("self");
        self.dispose();    // disposing itself from its own callback
        second.dispose();  // due in this same tick, later in creation order: must not run
        timers.after(
            0, [&] { log.push_back("created"); }, TimeKind::Game);
      },
      TimeKind::Game);
  second = timers.after(
      1, [&] { log.push_back("second"); }, TimeKind::Game);
  // Taken before the tick, so the later check shows that disposing through one handle is seen by
  // its copies.
  const Timer copy = self;

  timers.tick(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"self"})) << "a timer created in a tick waits for the next";
  EXPECT_FALSE(copy.active()) << "copies are the same handle";
  timers.tick(1, 1);
  // The third tick would expose a repeat of the disposed timer or a second run of the one-shot.
  timers.tick(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "created"}));
}

TEST(TimerScheduler, HandlesDoNotOwnAndOutliveTheScheduler) {
  Timer kept;
  int calls = 0;
  {
    TimerScheduler timers;
    timers.after(
        1, [&] { ++calls; }, TimeKind::Game);  // handle dropped at once
    kept = timers.every(
        1, [&] { ++calls; }, TimeKind::Game);
    timers.tick(1, 1);
    EXPECT_EQ(calls, 2) << "dropping a handle does not cancel";
    timers.clear();
    EXPECT_FALSE(kept.active());
    timers.tick(1, 1);
    EXPECT_EQ(calls, 2);
    // A new timer after clear() is left running on purpose, so that the scheduler's end, not a
    // dispose, is what makes the handle inactive.
    kept = timers.every(
        1, [&] { ++calls; }, TimeKind::Game);
  }
  EXPECT_FALSE(kept.active());
  kept.dispose();  // scheduler gone: does nothing
}

}  // namespace
}  // namespace engine
