/*
 * Runs tween sequences against a hand-ticked runner and compares one text log with the exact order
 * expected. Tweens write their name and value into the log, and callbacks write a fixed note, so a
 * missing, repeated or misplaced step shows up as a difference. The cases cover plain playback,
 * backward loops, killing, dead targets and changes made from inside a callback.
 */
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // A linear 0 -> `to` tween that logs each apply as "<name><value>".
  Tween logged(const char* name, float duration, float to = 1) {
    // The tween is created on the runner first and handed over when a test appends or joins it to
    // a sequence. Linear easing makes the logged value equal to the elapsed share of the duration
    // times the end value.
    return runner
        .to(0.f, to, duration,
            [this, name](float v) {
              char text[32];
              std::snprintf(text, sizeof text, "%s%.2f", name, v);
              log.push_back(text);
            })
        .setEase(Ease::Linear);
  }
  // The callback keeps the pointer, not a copy of the text, so pass string literals.
  std::function<void()> note(const char* text) {
    return [this, text] { log.emplace_back(text); };
  }
  // Runs whole steps until the time is covered: 3.5 s at the default step is 7 ticks, and a time
  // that is no multiple of the step is rounded up.
  void tickFor(float seconds, float step = 0.5f) {
    for (float t = 0; t < seconds; t += step) runner.tick(step, step);
  }

  TweenRunner runner;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, RunsAppendedItemsInOrderWithIntervalCallbackAndJoin) {
  Sequence seq = runner.sequence()
                     .append(logged("A", 1).onComplete(note("A done")))
                     .appendInterval(0.5f)
                     .appendCallback(note("cb"))
                     .append(logged("B", 1).onComplete(note("B done")))
                     .join(logged("C", 0.5f).onComplete(note("C done")))
                     .onComplete(note("seq done"));
  // A 1 s, interval 0.5 s and B 1 s. C is joined, so it starts with B at 1.5 and adds nothing.
  EXPECT_EQ(seq.duration(), 2.5f);
  EXPECT_EQ(runner.activeCount(), 1u) << "appended tweens belong to the sequence";
  tickFor(3.5f);
  // The tick at 1.5 ends the interval, so it runs the callback and applies B and C at their start
  // values. A has no 0.00 entry because the first tick already takes it to 0.5.
  EXPECT_EQ(log, (std::vector<std::string>{"A0.50", "A1.00", "A done", "cb", "B0.00", "C0.00", "B0.50", "C1.00",
                                           "C done", "B1.00", "B done", "seq done"}));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  runner.sequence()
      .append(logged("A", 1))
      .appendCallback(note("cb"))
      .append(logged("B", 1))
      .setLoops(2, LoopType::Yoyo)
      .onComplete(note("done"));
  tickFor(5);
  // One pass takes 2 s, so the way back starts after the fourth tick. The callback sits at 1.0 and
  // runs once in each direction, between B and A on the return.
  EXPECT_EQ(log, (std::vector<std::string>{"A0.50", "A1.00", "cb", "B0.00", "B0.50", "B1.00",  // forwards
                                           "B0.50", "B0.00", "cb", "A1.00", "A0.50", "A0.00",  // back
                                           "done"}));
}

TEST_F(SequenceTest, KillByTargetWithAndWithoutCompletion) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    // Both rounds share one fixture, so the first round's entries must go.
    log.clear();
    runner.sequence()
        .append(logged("A", 1))
        .appendCallback(note("cb"))
        .append(logged("B", 1, 2))
        .setTarget(5, {})
        .onComplete(note("done"));
    tickFor(0.5f);
    runner.killTweensOf(5, complete);
    tickFor(2);
    if (complete) {
      // Completing jumps each tween to its end value, so B logs 2.00 without a start entry, and
      // the callback between them still runs.
      EXPECT_EQ(log, (std::vector<std::string>{"A0.50", "A1.00", "cb", "B2.00", "done"}));
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"A0.50"}));
    }
    EXPECT_EQ(runner.activeCount(), 0u);
  }
}

TEST_F(SequenceTest, TweenWithDeadTargetIsSkippedAndTheSequenceGoesOn) {
  bool alive = true;
  runner.sequence()
      .append(logged("A", 1).setTarget(9, [&] { return alive; }).onComplete(note("A done")))
      .appendCallback(note("cb"))
      .onComplete(note("done"));
  tickFor(0.5f);
  // From here the target reports itself dead: A gets no further apply and no completion note, yet
  // the items after it run.
  alive = false;
  tickFor(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A0.50", "cb", "done"}));
}

TEST_F(SequenceTest, CallbackMayCompleteItsOwnSequenceAndCreateNewOnes) {
  Sequence seq;
  Sequence created;
  seq = runner.sequence()
            .append(logged("A", 1))
            .appendCallback([&] {
              // Finishes the rest of the timeline from within one of its own callbacks. B, the end
              // callback and the completion note must each appear once, although the tick that
              // called this is still under way.
              seq.kill(true);
              created = runner.sequence().appendCallback(note("created cb"));
            })
            .append(logged("B", 1))
            .appendCallback(note("end cb"))
            .onComplete(note("done"));
  tickFor(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A1.00", "B1.00", "end cb", "done"}));
  EXPECT_TRUE(created.isActive()) << "created during the tick: runs at the next one";
  tickFor(1, 1);
  EXPECT_EQ(log.back(), "created cb");
  EXPECT_FALSE(created.isActive());
}

}  // namespace
}  // namespace engine
