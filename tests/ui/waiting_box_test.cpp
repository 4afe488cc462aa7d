// The waiting overlay: its time-out counts real time (it fires while game time stands still),
// unlocks the back action and runs the stored action, which stays stored; hiding cancels it and
// showing again restarts it.
#include "core/BoxController.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"
#include "ui/WaitingBox.h"

#include <gtest/gtest.h>

namespace {

class Waiting : public ::testing::Test {
 protected:
  Waiting() {
    WaitingBox::instance = {};
    overlay = WaitingBox::Setup();
    engine::Time::setTimeScale(0);  // as under an interstitial
  }
  void seconds(float s) { game.frames(static_cast<int>(s * 60 + 0.5f)); }
  bool shown() const { return overlay->gameObject().activeSelf(); }
  static bool locked() { return BoxController::Current().isLockEscape; }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  WaitingBox* overlay = nullptr;
};

TEST_F(Waiting, TheTimeOutCountsRealTimeAndUnlocksTheBackAction) {
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(WaitingBox::Setup(), overlay);
  overlay->ShowWaiting(5);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(locked());
  seconds(4.9f);
  EXPECT_TRUE(shown());
  seconds(0.2f);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(locked());

  // Without a time-out it waits for HideWaiting however long it takes.
  overlay->ShowWaiting(false);
  seconds(60);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(locked());
  overlay->HideWaiting(false);
  EXPECT_FALSE(shown());
}

TEST_F(Waiting, HidingCancelsTheTimeOutAndShowingAgainRestartsIt) {
  int fired = 0;
  overlay->ShowWaiting(3, [&] { ++fired; });
  seconds(1);
  overlay->HideWaiting(true);
  EXPECT_FALSE(shown());
  seconds(5);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(locked());  // the lock stays as HideWaiting left it

  overlay->ShowWaiting(3, [&] { ++fired; });
  seconds(2);
  overlay->ShowWaiting(3, [&] { ++fired; });  // from here, 3 s more
  seconds(2);
  EXPECT_TRUE(shown());
  EXPECT_EQ(fired, 0);
  seconds(1.1f);
  EXPECT_FALSE(shown());
  EXPECT_EQ(fired, 1);
}

TEST_F(Waiting, TheActionStaysStoredForLaterTimeOutsUntilAShowClearsIt) {
  int fired = 0;
  overlay->ShowWaiting(3, [&] { ++fired; });
  seconds(3.1f);
  EXPECT_EQ(fired, 1);
  overlay->ShowWaiting(true);  // the 40-second time-out runs the same action again
  seconds(39.9f);
  EXPECT_EQ(fired, 1);
  seconds(0.2f);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(shown());
  overlay->ShowWaiting(1.f);  // this form clears it
  seconds(1.1f);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(shown());
}

}  // namespace
