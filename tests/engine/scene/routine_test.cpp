/*
 * Drives routines, coroutines owned by a component, through an engine that the tests step frame by
 * frame. Waiter pairs each kind of wait with a word pushed to its log on resuming, so the log
 * shows both which waits ended and in what order. The tests start routines, change the time scale,
 * a flag or the object's state between calls to run, and then compare the log. Delayed calls by
 * name are checked in the same way, with a counter.
 */
#include "recorder.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Waiter : public Behaviour<Waiter> {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine gameWait() {
    // Logged before the first wait, so a test can tell that the body was entered without any frame
    // having passed.
    log.push_back("begin");
    co_await waitSeconds(1);
    log.push_back("game");
  }
  Routine realWait() {
    co_await waitRealSeconds(1);
    log.push_back("real");
  }
  Routine untilFlag() {
    // The lambda reads the member through this, so a test can release the wait by setting flag
    // from outside.
    co_await waitUntil([this] { return flag; });
    log.push_back("flag");
  }
  Routine fixed() {
    co_await waitFixedStep();
    log.push_back("fixed");
  }
  Routine outer() {
    // The inner routine runs on its own and this one waits on its handle, so "game" is logged
    // before "outer".
    co_await waitFor(startRoutine(gameWait()));
    log.push_back("outer");
  }
  Routine forever() {
    for (;;) {
      co_await nextFrame();
      log.push_back("tick");
    }
  }
  Routine throws() {
    // Suspending first makes the exception arise while a frame resumes the routine, not inside
    // startRoutine.
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

class Routines : public ::testing::Test {
 protected:
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this one is built
  // from the engine.
  Waiter& waiter = engine.createObject("w").addComponent<Waiter>();
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  waiter.startRoutine(waiter.gameWait());
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
  engine.time().timeScale = 0;
  waiter.startRoutine(waiter.gameWait());
  waiter.startRoutine(waiter.realWait());
  waiter.startRoutine(waiter.fixed());
  run(90);
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin", "real"}));
  engine.time().timeScale = 1;
  run(61);
  // At scale 0 the game wait made no progress, so it needs its whole second now, while the fixed
  // step comes much sooner.
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin", "real", "fixed", "game"}));
}

TEST_F(Routines, ConditionAndOtherRoutine) {
  waiter.startRoutine(waiter.untilFlag());
  waiter.startRoutine(waiter.outer());
  run(5);
  waiter.flag = true;
  // One frame is enough to notice the flag. The one-second wait has then had 6 frames and ends
  // within the next 60.
  run(1);
  run(60);
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin", "flag", "game", "outer"}));
}

TEST_F(Routines, StopWithTheirObjectOrByHandle) {
  RoutineHandle h = waiter.startRoutine(waiter.forever());
  run(2);
  EXPECT_EQ(waiter.log.size(), 2u);
  waiter.stopRoutine(h);
  run(2);
  EXPECT_EQ(waiter.log.size(), 2u);
  waiter.startRoutine(waiter.forever());
  // Deactivating ends the routine for good: switching the object back on does not resume it, so
  // the log stays at two ticks.
  waiter.gameObject().setActive(false);
  waiter.gameObject().setActive(true);
  run(2);
  EXPECT_EQ(waiter.log.size(), 2u);
  waiter.startRoutine(waiter.forever());
  engine.destroy(waiter.gameObject());
  run(2);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, AThrowingRoutineEndsWithALoggedError) {
  log::Capture capture;
  waiter.startRoutine(waiter.throws());
  run(2);
  EXPECT_TRUE(capture.contains("boom", log::Level::Error));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, DelayedCallsCountGameTime) {
  int calls = 0;
  waiter.registerInvokable("Retry", [&] { ++calls; });
  waiter.invoke("Retry", 0.5f);
  engine.time().timeScale = 0;
  run(60);
  EXPECT_EQ(calls, 0);
  engine.time().timeScale = 1;
  // The 60 frames at scale 0 count for nothing, so the half second starts here and 31 frames cover
  // it.
  run(31);
  EXPECT_EQ(calls, 1);
  log::Capture capture;
  // An unregistered name is reported by the call itself, before any frame runs.
  waiter.invoke("Nothing", 0);
  EXPECT_TRUE(capture.contains("Nothing", log::Level::Error));
}

}  // namespace
}  // namespace engine::testing
