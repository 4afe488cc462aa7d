// The tracking question from its template: either answer marks the question as asked and keeps the
// answer, runs the owner's callback while the box is still open, then closes the box.
#include "core/BoxController.h"
#include "core/UseProfile.h"
#include "tests/core/test_engine.h"
#include "ui/TrackingBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrackingBox, BothAnswersMarkTheQuestionAskedAndOnlyTheAcceptFlagKeepsTheAnswer) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  TrackingBox::instance = {};
  TrackingBox* box = TrackingBox::Setup();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->gameObject().activeSelf());  // Setup does not show it
  EXPECT_EQ(TrackingBox::Setup(true, [] {}), box);

  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    UseProfile::SetIsTrackedPremission(false);
    UseProfile::SetIsAcceptTracker(!yes);
    bool openWhenCalled = false;
    int calls = 0;
    box->Show([&] {
      ++calls;
      openWhenCalled = box->gameObject().activeSelf();
    });
    EXPECT_FALSE(box->gameObject().activeSelf());  // Show(action) only stores the callback
    box->Show();
    EXPECT_EQ(box->GetIDPopup(), "TrackingBox");
    (yes ? box->yesTrackingBtn : box->noTrackingBtn)->onClick.invoke();
    EXPECT_TRUE(UseProfile::IsTrackedPremission());
    EXPECT_EQ(UseProfile::IsAcceptTracker(), yes);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(openWhenCalled);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(BoxController::Current().IsEmptyStackBox());
  }
}

}  // namespace
