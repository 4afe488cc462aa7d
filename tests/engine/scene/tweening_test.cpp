/*
 * Checks tweens and timers against real time, game time and the life of their target. Each test
 * starts a tween on the fixture's object, steps frames with run, and looks at the object's
 * transform and at flags set by the completion callbacks.
 */
#include "recorder.h"

#include "engine/scene/tweening.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Tweening : public ::testing::Test {
 protected:
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  Engine engine;
  GameObject& object = engine.createObject("o");
};

TEST_F(Tweening, RealTimeTweensAndTimersRunWhileTheGameIsPaused) {
  // Set before the tweens start, so the game-time tween never advances and the scale is still 1 at
  // the end.
  engine.time().timeScale = 0;
  bool realDone = false, gameDone = false, timerFired = false;
  tweenMove(object, {2, 0, 0}, 0.5f).setRealTime(true).setEase(Ease::Linear).onComplete([&] { realDone = true; });
  tweenScale(object, 3, 0.5f).onComplete([&] { gameDone = true; });
  engine.timers().after(
      0.25f, [&] { timerFired = true; }, TimeKind::Real);
  run(40);
  EXPECT_TRUE(realDone);
  EXPECT_TRUE(timerFired);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(object.transform().position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(object.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, ATweenDiesSilentlyWithItsObject) {
  bool completed = false;
  tweenMoveX(object, 5, 1).onComplete([&] { completed = true; });
  run(10);
  engine.destroy(object);
  // The tween would have ended within these frames, so a callback that outlived the object would
  // show.
  run(70);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(Tweening, KillByTargetCanComplete) {
  bool completed = false;
  tweenLocalMove(object, {0, 4, 0}, 1).onComplete([&] { completed = true; });
  run(5);
  // With true, the kill moves the object to its end value and calls onComplete at once; no frame
  // follows.
  killTweens(object, true);
  EXPECT_TRUE(completed);
  EXPECT_EQ(object.transform().localPosition(), (Vec3{0, 4, 0}));
}

}  // namespace
}  // namespace engine::testing
