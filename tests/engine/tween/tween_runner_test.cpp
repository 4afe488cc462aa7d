/*
 * Drives a TweenRunner with hand-made ticks instead of a real clock and checks what comes out: the
 * values handed to the apply callback, the number of completions and the state of the handle.
 * Ticks pass game seconds first and real seconds second. Callbacks write into the fixture's
 * members or into test locals by reference, so those must outlive the ticks that may call them.
 * Steps such as 0.25 and 0.5 are exact in binary, which is why many checks compare floats with
 * plain equality.
 */
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class TweenRunnerTest : public ::testing::Test {
 protected:
  // Advances both clocks by the same amount.
  void tickBoth(float seconds) { runner.tick(seconds, seconds); }

  TweenRunner runner;
  // Values in the order they were applied, so a test can check the sequence and also that no extra
  // apply happened.
  std::vector<float> applied;
  int completions = 0;
};

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuadAndTheFinalTickAppliesExactlyTheEndValue) {
  const Tween tween =
      runner.to(0.1f, 0.7f, 0.3f, [&](float v) { applied.push_back(v); }).onComplete([&] { ++completions; });
  for (int i = 0; i < 3; ++i) tickBoth(0.1f);  // 0.1f * 3 does not sum to exactly 0.3f
  // A fourth tick runs only if rounding left the tween short of its duration after three, so the
  // test holds whichever way the sum rounds.
  if (tween.isActive()) tickBoth(0.1f);
  ASSERT_FALSE(applied.empty());
  // One third of the way through, out-quad gives 1 - (2/3)^2 = 5/9, so the value is 0.1 + 0.6 *
  // 5/9, about 0.433.
  EXPECT_NEAR(applied[0], 0.1f + 0.6f * (1 - (2.f / 3) * (2.f / 3)), 1e-5f);
  // Exact on purpose: the last apply must pass the end value itself, not an interpolation that
  // comes close to it.
  EXPECT_EQ(applied.back(), 0.7f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.isActive());
  EXPECT_EQ(tween.elapsed(), 0.f) << "a dead handle reads 0";
  EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenRunnerTest, DelayThenYoyoAndRestartLoops) {
  const struct {
    LoopType type;
    std::vector<float> expected;
  } cases[] = {
      // Delay 0.5 s, then three plays of 1 s; one tick every 0.5 s.
      {LoopType::Yoyo, {0, 5, 10, 5, 0, 5, 10}},
      {LoopType::Restart, {0, 5, 0, 5, 0, 5, 10}},
  };
  // Six half-second ticks after the delay plus the start value make seven applies. Where two plays
  // meet, the value belongs to the next play: Restart gives 0 there, so 10 shows up just once, at
  // the very end.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    applied.clear();
    completions = 0;
    runner.to(0.f, 10.f, 1, [&](float v) { applied.push_back(v); })
        .setEase(Ease::Linear)
        .setDelay(0.5f)
        .setLoops(3, c.type)
        .onComplete([&] { ++completions; });
    tickBoth(0.25f);
    EXPECT_TRUE(applied.empty()) << "still in the delay";
    // The delay ends exactly here, which applies the start value at zero progress.
    tickBoth(0.25f);
    for (int i = 0; i < 6; ++i) {
      // Checked before each tick, so a completion at the end of every play, rather than after the
      // third, would fail.
      EXPECT_EQ(completions, 0);
      tickBoth(0.5f);
    }
    EXPECT_EQ(applied, c.expected);
    EXPECT_EQ(completions, 1);
    tickBoth(0.5f);
    EXPECT_EQ(applied.size(), c.expected.size());
  }
}

TEST_F(TweenRunnerTest, RealTimeTweenRunsWhileGameTimeIsStopped) {
  // -1 lies outside the tweened range, so "never applied" can be told from "applied 0".
  float game = -1, real = -1;
  const Tween gameTween = runner.to(0.f, 1.f, 1, [&](float v) { game = v; });
  const Tween realTween = runner.to(0.f, 1.f, 1, [&](float v) { real = v; }).setRealTime(true);
  runner.tick(0, 0.5f);
  runner.tick(0, 0.5f);
  EXPECT_EQ(real, 1.f);
  EXPECT_FALSE(realTween.isActive());
  EXPECT_EQ(game, -1.f) << "never applied while paused";
  EXPECT_EQ(gameTween.elapsed(), 0.f);
  runner.tick(0.5f, 0.5f);
  // Half way through, out-quad gives 1 - 0.5^2 = 0.75.
  EXPECT_EQ(game, 0.75f);
}

TEST_F(TweenRunnerTest, LazyStartValueIsReadWhenTheDelayEnds) {
  Vec2 position{1, 1};
  // The start is a function here, not a value, so the runner can read it later than the call that
  // creates the tween.
  runner.to([&] { return position; }, Vec2{5, 9}, 1, [&](Vec2 v) { position = v; })
      .setEase(Ease::Linear)
      .setDelay(1)
      .setLoops(2, LoopType::Restart);
  tickBoth(0.5f);
  position = {3, 5};  // moved by something else during the delay
  tickBoth(0.5f);
  EXPECT_EQ(position, (Vec2{3, 5}));
  // Half way from the late start: x goes 3 to 5 and gives 4, y goes 5 to 9 and gives 7. A start
  // read at creation would give {3, 5}.
  tickBoth(0.5f);
  EXPECT_EQ(position, (Vec2{4, 7}));
  tickBoth(0.5f);
  EXPECT_EQ(position, (Vec2{3, 5})) << "the second play restarts from the value read at start";

  Color color;
  runner.to(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 1, [&](Color c) { color = c; }).setEase(Ease::Linear);
  tickBoth(0.5f);
  EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenRunnerTest, DeadTargetEndsSilently) {
  bool alive = true;
  const Tween tween = runner.to(0.f, 1.f, 1, [&](float v) { applied.push_back(v); })
                          .setTarget(42, [&] { return alive; })
                          .onComplete([&] { ++completions; });
  tickBoth(0.25f);
  alive = false;
  // Longer than the 0.75 s left, so a tween that ignored its target would apply the end value and
  // complete in this tick.
  tickBoth(1);
  EXPECT_EQ(applied.size(), 1u) << "no apply once the target is gone";
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.isActive());
  EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenRunnerTest, KillByTargetWithAndWithoutCompletion) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    // The last round leaves otherTween running with a callback that refers to that round's locals,
    // so it must go before the next tick.
    runner.clear();
    completions = 0;
    float a = 0, b = 0, other = 0;
    runner.to(0.f, 1.f, 1, [&](float v) { a = v; }).setTarget(7, {}).onComplete([&] { ++completions; });
    runner.to(0.f, 2.f, 1, [&](float v) { b = v; }).setTarget(7, {}).setDelay(5);  // not started yet
    const Tween otherTween = runner.to(0.f, 1.f, 1, [&](float v) { other = v; }).setTarget(8, {});
    tickBoth(0.5f);
    runner.killTweensOf(7, complete);
    EXPECT_EQ(a, complete ? 1.f : 0.75f);
    // Completing reaches a tween still in its delay too: b jumps from 0 to 2. It has no completion
    // callback, so the count below stays at 1.
    EXPECT_EQ(b, complete ? 2.f : 0.f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(runner.activeCount(), 1u);
    tickBoth(0.25f);
    EXPECT_EQ(a, complete ? 1.f : 0.75f) << "killed tweens stay put";
    EXPECT_TRUE(otherTween.isActive());
  }
}

TEST_F(TweenRunnerTest, PauseFreezesAndPlayResumes) {
  float v = 0;
  const Tween tween = runner.to(0.f, 1.f, 1, [&](float x) { v = x; }).setEase(Ease::Linear).setTarget(3, {});
  tickBoth(0.25f);
  runner.pauseTweensOf(3);
  tickBoth(0.5f);
  EXPECT_EQ(v, 0.25f);
  EXPECT_TRUE(tween.isActive());
  runner.playTweensOf(3);
  tickBoth(0.5f);
  // 0.25 s before the pause plus 0.5 s after it; the 0.5 s spent paused do not count.
  EXPECT_EQ(v, 0.75f);
}

TEST_F(TweenRunnerTest, CallbacksMayKillAndCreateTweens) {
  float b = 0;
  Tween created;
  // Declared before its tween exists because the completion callback captures the handle by
  // reference and uses it once it has been assigned.
  Tween a;
  const Tween other = runner.to(0.f, 1.f, 1, [&](float v) { b = v; });
  a = runner.to(0.f, 1.f, 0.5f, [](float) {}).onComplete([&] {
    ++completions;
    a.kill(true);  // already ended: nothing
    other.kill();
    created = runner.to(0.f, 1.f, 1, [&](float v) { applied.push_back(v); }).setEase(Ease::Linear);
  });
  tickBoth(0.5f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(other.isActive());
  EXPECT_TRUE(created.isActive());
  EXPECT_TRUE(applied.empty()) << "created during the tick: starts at the next one";
  // Noted after the tick, so the check does not depend on whether the other tween was applied
  // before it was killed.
  const float bBefore = b;
  tickBoth(0.25f);
  EXPECT_EQ(applied, (std::vector<float>{0.25f}));
  EXPECT_EQ(b, bBefore);

  // A tween that kills itself from its own apply, and one that clears everything.
  Tween self;
  // Killing with completion from inside its own apply must complete exactly once, taking the count
  // from 1 to 2.
  self = runner.to(0.f, 1.f, 1, [&](float) { self.kill(true); }).onComplete([&] { ++completions; });
  runner.to(0.f, 1.f, 1, [&](float) { runner.clear(); });
  tickBoth(0.25f);
  EXPECT_EQ(completions, 2);
  // The tween made in the callback above was still half way through, so zero shows that clearing
  // in mid-tick removed it as well.
  EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenRunnerTest, ZeroDurationAppliesTheEndValueAtItsFirstTick) {
  const Tween tween =
      runner.to(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 0, [&](Vec3 v) { applied.push_back(v.z); }).onComplete([&] {
        ++completions;
      });
  EXPECT_EQ(tween.duration(), 0.f);
  tickBoth(0.016f);
  // A single element: the start value is not applied first, and however short the tick is, it
  // finishes the tween.
  EXPECT_EQ(applied, (std::vector<float>{3}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenRunnerTest, HandlesOutliveTheRunner) {
  Tween tween;
  {
    TweenRunner local;
    tween = local.to(0.f, 1.f, 1, [](float) {});
    EXPECT_TRUE(tween.isActive());
  }
  EXPECT_FALSE(tween.isActive());
  // Nothing to assert: on a handle whose runner is gone, the setter and the kill have to return
  // without touching the runner.
  tween.setDelay(1).kill(true);
}

}  // namespace
}  // namespace engine
