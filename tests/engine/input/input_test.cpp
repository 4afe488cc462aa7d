// Input as a frame sees it: presses show from the next frame start and last one frame as "down";
// pointer events between two frames apply in order, so a quick tap still shows for one frame.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, AKeyPressShowsFromTheNextFrameAndIsDownForOneFrame) {
  Input::pressKey(Key::Space);
  EXPECT_FALSE(Input::getKeyDown(Key::Space));  // not before the frame starts
  Input::beginFrame();
  EXPECT_TRUE(Input::getKeyDown(Key::Space));
  EXPECT_TRUE(Input::getKey(Key::Space));
  Input::pressKey(Key::Space);  // still held: no second press
  Input::beginFrame();
  EXPECT_FALSE(Input::getKeyDown(Key::Space));
  EXPECT_TRUE(Input::getKey(Key::Space));
  Input::releaseKey(Key::Space);
  Input::beginFrame();
  EXPECT_FALSE(Input::getKey(Key::Space));
  EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST_F(InputTest, AKeyTappedBetweenTwoFramesStillCountsForOneFrame) {
  Input::pressKey(Key::Escape);
  Input::releaseKey(Key::Escape);
  Input::beginFrame();
  EXPECT_TRUE(Input::getKeyDown(Key::Escape));
  EXPECT_TRUE(Input::getKey(Key::Escape));
  Input::beginFrame();
  EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST_F(InputTest, PointerEventsApplyInOrderAndAReleasedPointerLastsOneFrame) {
  struct Step {
    const char* what;
    std::function<void()> feed;
    bool present, down, pressed, released;
    Vec2 position;
  };
  const Step steps[] = {
      {"down",
       [] {
         Input::pointerDown(3, {10, 20});
       },
       true,
       true,
       true,
       false,
       {10, 20}},
      {"moved",
       [] {
         Input::pointerMove(3, {15, 25});
       },
       true,
       true,
       false,
       false,
       {15, 25}},
      {"up",
       [] {
         Input::pointerUp(3, {16, 26});
       },
       true,
       false,
       false,
       true,
       {16, 26}},
      {"gone", [] {}, false, false, false, false, {}},
      {"tap between frames",
       [] {
         Input::pointerDown(4, {1, 2});
         Input::pointerUp(4, {1, 2});
       },
       true,
       false,
       true,
       true,
       {1, 2}},
      {"move of an unknown pointer",
       [] {
         Input::pointerMove(9, {5, 5});
       },
       false,
       false,
       false,
       false,
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.feed();
    Input::beginFrame();
    ASSERT_EQ(Input::pointers().size(), step.present ? 1u : 0u);
    if (!step.present) continue;
    const Pointer& p = Input::pointers().front();
    EXPECT_EQ(p.down, step.down);
    EXPECT_EQ(p.pressedThisFrame, step.pressed);
    EXPECT_EQ(p.releasedThisFrame, step.released);
    EXPECT_EQ(p.position, step.position);
  }
}

TEST_F(InputTest, AccelerationStartsUprightAndResetRestoresIt) {
  EXPECT_EQ(Input::acceleration(), Vec3(0, -1, 0));
  Input::setAcceleration({0.5f, -0.5f, -0.7f});
  EXPECT_EQ(Input::acceleration(), Vec3(0.5f, -0.5f, -0.7f));
  Input::pressKey(Key::Left);
  Input::pointerDown(1, {0, 0});
  Input::reset();
  Input::beginFrame();
  EXPECT_EQ(Input::acceleration(), Vec3(0, -1, 0));
  EXPECT_FALSE(Input::getKey(Key::Left));
  EXPECT_TRUE(Input::pointers().empty());
}

}  // namespace
}  // namespace engine
