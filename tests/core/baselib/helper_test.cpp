// The toolbox: delayed routines against game and real time, the row layout, number and time
// formatting, random picks that cannot spin forever, directions, aspects and files.
#include "core/baselib/Helper.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// 60 frames make one second, so the frame counts below can be read as times.
constexpr float kFrame = 1.f / 60;

// Adds nothing of its own; the tests need a component on which to start routines.
class Runner : public engine::Behaviour<Runner> {};

class HelperRoutines : public ::testing::Test {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  // Must stay declared before `runner`, which is created from it: members are initialized in this
  // order.
  engine::Engine engine;
  Runner& runner = engine.createObject("runner").addComponent<Runner>();
  int calls = 0;
  std::function<void()> tally = [this] { ++calls; };
};

// 0.3 s is 18 frames. 17 frames stay short of it, and 19 leave one to spare for float rounding.
// The last 60 show that the action does not repeat.
TEST_F(HelperRoutines, StartActionFiresOnceAfterItsGameTime) {
  runner.startRoutine(Helper::StartAction(tally, 0.3f));
  frames(17);  // 0.283 s
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
  frames(60);
  EXPECT_EQ(calls, 1);
}

// The first routine is still waiting when the second starts, so the single call at the end comes
// from the real-time one.
TEST_F(HelperRoutines, GameTimeStandsStillAtTimeScaleZeroButRealTimeRunsOn) {
  engine.time().timeScale = 0;
  runner.startRoutine(Helper::StartAction(tally, 0.3f));
  frames(60);
  EXPECT_EQ(calls, 0);
  runner.startRoutine(Helper::StartActionRealTime(tally, 0.3f));
  frames(60);
  EXPECT_EQ(calls, 1);
}

// Five frames are 0.083 s, well before the action is due. Switching the object off ends the
// routine for good: switching it on again does not resume it, even with a full second more.
TEST_F(HelperRoutines, ARoutineStoppedWithItsObjectNeverCallsItsAction) {
  runner.startRoutine(Helper::StartAction(tally, 0.3f));
  frames(5);
  runner.gameObject().setActive(false);
  frames(60);
  runner.gameObject().setActive(true);
  frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(HelperRoutines, CountedThreadStopsOneSecondEarly) {
  int stops = 0;
  runner.startRoutine(Helper::StartThread(tally, 3.f, [&] { ++stops; }));
  // 400 frames are 6.7 s, ample time for about 100 steps of 0.02 s even if each takes two frames.
  frames(400);
  // 0.02 s steps while the counter is below 2 (float steps may land one either side of 2).
  EXPECT_GE(calls, 99);
  EXPECT_LE(calls, 100);
  EXPECT_EQ(stops, 1);
}

TEST_F(HelperRoutines, ConditionThreadChecksEveryPeriodOfRealTime) {
  int stops = 0;
  // The second argument is the condition that ends the thread, the third is called once at that
  // end. 120 frames are 2 s, room for far more than three calls at 0.1 s each, so it is the
  // condition that stops the counting.
  runner.startRoutine(Helper::StartThread(
      tally, [&] { return calls == 3; }, [&] { ++stops; }, 0.1f));
  frames(120);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(stops, 1);
}

// For a positive count the rows add up to it, as 4+5+6+6+5+4 is 30; zero or a negative count gives
// no rows. maxRow is not a strict limit: 13 with a maxRow of 1 still has rows of 5.
TEST(Helper, RowLayout) {
  const struct {
    int count, maxRow;
    std::vector<int> rows;
  } cases[] = {
      {1, 5, {1}},
      {6, 5, {1, 2, 2, 1}},
      {10, 9, {2, 3, 3, 2}},
      {11, 5, {5, 5, 1}},
      {12, 6, {1, 5, 5, 1}},
      {20, 7, {5, 5, 5, 5}},
      {30, 6, {4, 5, 6, 6, 5, 4}},
      {48, 8, {5, 6, 6, 7, 7, 6, 6, 5}},
      {0, 5, {}},
      {-3, 5, {}},
      {13, 1, {5, 1, 1, 1, 5}},  // the first row of each half always holds 5
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::SetPos(c.count, c.maxRow), c.rows) << c.count << "/" << c.maxRow;

  engine::log::Capture capture;
  EXPECT_TRUE(Helper::SetPos(11, 0).empty());  // would never end: each row would hold nothing
  EXPECT_TRUE(capture.contains("Helper.SetPos", engine::log::Level::Error));
}

TEST(Helper, NumbersAndTimes) {
  // Digits are cut off toward zero, not rounded: 1.239 becomes 123.9, then 123, then 1.23. The
  // negative case tells this from rounding down, which would give -1.24.
  EXPECT_FLOAT_EQ(Helper::DecimalRounding(1.239f, 2), 1.23f);
  EXPECT_FLOAT_EQ(Helper::DecimalRounding(-1.239f, 2), -1.23f);
  EXPECT_FLOAT_EQ(Helper::DecimalRounding(1e30f, 2), 2147483647.f / 100);  // held inside the 32-bit range
  EXPECT_EQ(Helper::getFormattedTimeFromSeconds(59), "00:59");
  // Exactly one hour is still written in minutes; the hour field appears from 3601 s on.
  EXPECT_EQ(Helper::getFormattedTimeFromSeconds(3600), "60:00");
  EXPECT_EQ(Helper::getFormattedTimeFromSeconds(3601), "01:00:01");
  EXPECT_EQ(Helper::gcd(1080, 1920), 120);

  std::vector<int> list{5, 3, 9, 1, 3};
  Helper::SelectionSortList<int>(list, [](const int& a, const int& b) { return a - b; });
  EXPECT_EQ(list, (std::vector<int>{1, 3, 3, 5, 9}));
}

TEST(Helper, RandomPicksEndEvenWhenNothingFits) {
  // These three calls have fixed answers although the picks are random: 3 comes back when the list
  // offers nothing else, 0 when every candidate is excluded, and 2 when it is the only one left.
  EXPECT_EQ(Helper::RandomUnduplicated(3, {3, 3}), 3);
  EXPECT_EQ(Helper::RandomUnduplicated({1, 2}, {1, 2}), 0);
  EXPECT_EQ(Helper::RandomUnduplicated({1, 2}, {1}), 2);

  engine::log::Capture capture;
  // Values below 0 are not picked and the upper bound is exclusive, so -5 to 3 offers just 0, 1
  // and 2, all excluded here, and the result is -1 with an error in the log.
  EXPECT_EQ(Helper::RandomCustom(-5, 3, {0, 1, 2}), -1);
  EXPECT_TRUE(capture.contains("Helper.RandomCustom", engine::log::Level::Error));
  // One admissible value in a huge range is still found at once.
  EXPECT_EQ(Helper::RandomCustom(-2000000000, 1, {}), 0);
  std::set<int> seen;
  // With four admissible values, 400 even draws miss one of them with a negligible chance, so the
  // whole set can be expected.
  for (int i = 0; i < 400; ++i) seen.insert(Helper::RandomCustom(-3, 6, {1, 4}));
  EXPECT_EQ(seen, (std::set<int>{0, 2, 3, 5}));

  std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
  Helper::Shuffle(shuffled);
  // The shuffled order is random, so sorting checks only that no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Helper, DirectionsFromAngles) {
  // Compares with a tolerance, since float sines and cosines seldom give an exact 0 or 1.
  const auto near = [](engine::Vec3 a, engine::Vec3 b) { return (a - b).length() < 1e-4f; };
  const engine::Vec3 right{1, 0, 0}, origin{};
  EXPECT_TRUE(near(Helper::GetDirectionFromAngle(right, 90, origin), {0, -1, 0}));
  // 360 is not a full turn back to the start here: it takes right to up, the opposite of what 90
  // gives.
  EXPECT_TRUE(near(Helper::GetDirectionFromAngle(right, 360, origin), {0, 1, 0}));
  EXPECT_TRUE(near(Helper::GetDirectionFromAngle(right, 45, origin), {0.70710677f, -0.70710677f, 0}));
  EXPECT_TRUE(near(Helper::GetDirectionFromAngle_2(right, 135, origin), {-0.70710677f, -0.70710677f, 0}));
  EXPECT_TRUE(near(Helper::GetDirectionFromAngle(engine::Vec3{}, 90, origin), {}));
  // The point (1, 1, 0) moved by 2 along the direction of (0, 3, 0); the length of that vector
  // does not count.
  EXPECT_TRUE(near(Helper::GetPointDistanceFromObject_new(2, {0, 3, 0}, {1, 1, 0}), {1, 3, 0}));
  // The short way from 350 to 10 degrees goes 20 up through 0, and from 10 to 350 it goes 20 down.
  EXPECT_TRUE(Helper::GetRotateDirection(350, 10));
  EXPECT_FALSE(Helper::GetRotateDirection(10, 350));
}

TEST(Helper, ScreenAspects) {
  // The screen size is static and outlives the test, so it is saved here and put back at the end.
  // The checks in between are EXPECTs, which do not return early.
  const int savedWidth = engine::Screen::width(), savedHeight = engine::Screen::height();
  const struct {
    int w, h;
    // Both aspects are meant upright: 1080x1920 counts as sixteen to nine, 1920x1080 does not. A
    // size of 0x0 must match neither.
    bool fourThree, sixteenNine;
  } cases[] = {{1080, 1920, false, true}, {1920, 1080, false, false}, {768, 1024, true, false}, {0, 0, false, false}};
  for (const auto& c : cases) {
    engine::Screen::setSize(c.w, c.h);
    EXPECT_EQ(Helper::IsFourThreeAspect(), c.fourThree) << c.w << "x" << c.h;
    EXPECT_EQ(Helper::IsSixteenNineAspect(), c.sixteenNine) << c.w << "x" << c.h;
  }
  engine::Screen::setSize(savedWidth, savedHeight);
}

TEST(Helper, FilesRoundTripAndReportErrors) {
  engine::testing::TempFolder folder;
  // The 0 and 255 show that the content is handled as raw bytes and does not end at a zero.
  const std::vector<uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(Helper::WriteBytes(folder.path() / "blob.bin", bytes));
  EXPECT_EQ(Helper::ReadFile(folder.path() / "blob.bin"), bytes);
  std::string error;
  // A missing file gives no value and fills the error text; the pointer to that text may be left
  // out, as in the read above.
  EXPECT_FALSE(Helper::ReadFile(folder.path() / "missing.bin", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
