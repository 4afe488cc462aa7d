// The message box: which buttons each fill shows and how they are labelled, a reused box running
// only the current message's actions (after closing itself), the close hooks (moreActionOff every
// time, actionHide once, in real time), and the template's close button.
#include "core/BoxController.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"
#include "ui/ConfirmBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ConfirmBoxTest : public ::testing::Test {
 protected:
  // The box is shared through a static reference. Clearing it makes Setup build a box in this
  // test's engine instead of returning one from an engine that is gone.
  void SetUp() override { ConfirmBox::instance = {}; }
  // The time scale is static as well, so a test that stops it would freeze game time for the tests
  // after it.
  void TearDown() override { engine::Time::setTimeScale(1); }

  static bool shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
  static std::string label(const engine::Ref<engine::Text>& text) { return text->text; }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.4 seconds give 24.5, cut to 24. A
  // product slightly below a whole number would otherwise lose a frame.
  void seconds(float s) { game.frames(static_cast<int>(s * 60 + 0.5f)); }

  // Declared before the engine, which is built on its path; members are destroyed in reverse
  // order, so the folder outlives the engine.
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  std::vector<std::string> ran;
};

TEST_F(ConfirmBoxTest, EachFillShowsItsButtonsWithTheirLabels) {
  struct Case {
    const char* name;
    void (*fill)(ConfirmBox&);
    bool no, close;
    const char *yesLabel, *noLabel;
  };
  const std::vector<Case> cases{
      {"yes only", [](ConfirmBox& b) { b.AddMessageYes("Noti", "Saved", nullptr); }, false, false, "OK", "No"},
      {"yes and no, default labels", [](ConfirmBox& b) { b.AddMessageYesNo("Quit?", "Sure?", nullptr, nullptr); }, true,
       false, "Yes", "No"},
      {"yes and no, own labels",
       [](ConfirmBox& b) { b.AddMessageYesNo("Quit?", "Sure?", nullptr, nullptr, "Leave", "Stay"); }, true, false,
       "Leave", "Stay"},
      {"yes and close", [](ConfirmBox& b) { b.AddMessageYesHasCloseBtn("Gift", "Take it", nullptr); }, false, true,
       "Leave", "Stay"},  // only AddMessageYesNo touches the labels
  };
  // The order of the cases matters because one box serves them all. The first row expects the
  // labels the box has before any yes/no message, and the last finds the "Leave" and "Stay" that
  // the row before it set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfirmBox* box = ConfirmBox::Setup();
    ASSERT_NE(box, nullptr);
    c.fill(*box);
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_TRUE(shown(box->yesBtn));
    EXPECT_EQ(shown(box->noBtn), c.no);
    EXPECT_EQ(shown(box->closeBtn), c.close);
    EXPECT_EQ(label(box->textYes), c.yesLabel);
    EXPECT_EQ(label(box->textNo), c.noLabel);
    box->Close();
  }
  // One copy serves every message.
  EXPECT_EQ(ConfirmBox::Setup(), ConfirmBox::Setup());
}

TEST_F(ConfirmBoxTest, AReusedBoxRunsOnlyTheCurrentMessagesActionsAfterClosing) {
  ConfirmBox* box = ConfirmBox::Setup();
  // This message is closed without an answer; neither of its actions may run when the second
  // message is answered.
  box->AddMessageYesNo(
      "First", "1", [&] { ran.push_back("yes 1"); }, [&] { ran.push_back("no 1"); });
  box->Close();
  box = ConfirmBox::Setup();
  box->OnCloseBox = [&] { ran.push_back("box closed"); };
  // Records whether the box is still active when the action runs. The plain "yes 2" expected below
  // proves that the box had closed first, after its own OnCloseBox.
  box->AddMessageYesNo(
      "Second", "2", [&] { ran.push_back(box->gameObject().activeSelf() ? "yes 2 while open" : "yes 2"); }, nullptr);
  EXPECT_EQ(label(box->titleText), "Second");
  box->yesBtn->onClick.invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"box closed", "yes 2"}));
  EXPECT_TRUE(BoxController::Current().IsEmptyStackBox());

  // A yes without an action, and a no whose message gave none, just close.
  ran.clear();
  box = ConfirmBox::Setup();
  box->AddMessageYesNo("Third", "3", nullptr, nullptr);
  box->noBtn->onClick.invoke();
  EXPECT_FALSE(box->gameObject().activeSelf());
  box = ConfirmBox::Setup();
  box->AddMessageYes("Fourth", "4", nullptr);
  box->yesBtn->onClick.invoke();
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_TRUE(ran.empty());
}

TEST_F(ConfirmBoxTest, ATemplateWithoutButtonLabelsStillWorks) {
  ConfirmBox* box = ConfirmBox::Setup();
  // Empty references stand for a template that has no label texts, so filling the box has to skip
  // them while the buttons keep working.
  box->textYes = {};
  box->textNo = {};
  box->AddMessageYesNo(
      "Quit?", "Sure?", [&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); }, "Leave");
  box->noBtn->onClick.invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"no"});
}

TEST_F(ConfirmBoxTest, MoreActionOffRunsAtEveryCloseAndActionHideOnceAfterTheTween) {
  // With the scale at 0 game time stands still, so actionHide can only be reached by a tween that
  // counts real time.
  engine::Time::setTimeScale(0);  // the close tween counts real time
  ConfirmBox* box = ConfirmBox::Setup();
  int off = 0, hidden = 0;
  box->moreActionOff = [&] { ++off; };
  box->actionHide = [&] { ++hidden; };
  box->AddMessageYes("Noti", "1", nullptr);
  box->yesBtn->onClick.invoke();
  EXPECT_EQ(off, 1);
  EXPECT_EQ(hidden, 0);
  // 24 frames are not enough and 12 more are, so the tween ends between 0.4 and 0.6 seconds after
  // the close.
  seconds(0.4f);
  EXPECT_EQ(hidden, 0);
  seconds(0.2f);
  EXPECT_EQ(hidden, 1);
  // actionHide is emptied once it has run, while moreActionOff stays set, so the second message
  // below raises off to 2 and leaves hidden at 1.
  EXPECT_FALSE(box->actionHide);

  box = ConfirmBox::Setup();
  box->AddMessageYes("Noti", "2", nullptr);
  box->yesBtn->onClick.invoke();
  seconds(1);
  EXPECT_EQ(off, 2);
  EXPECT_EQ(hidden, 1);
}

TEST_F(ConfirmBoxTest, TheCloseButtonClosesAndABoxReopenedAtOnceEndsFullSize) {
  ConfirmBox* box = ConfirmBox::Setup();
  box->AddMessageYesHasCloseBtn("Gift", "Take it", [&] { ran.push_back("yes"); });
  box->closeBtn->onClick.invoke();
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_TRUE(ran.empty());
  // The next message opens while the last one's close tween still runs.
  box = ConfirmBox::Setup();
  box->AddMessageYes("Noti", "again", nullptr);
  // A second outlasts the close tween still running from the first message, so the scale of 1
  // shows that this tween did not leave the reopened panel shrunk.
  seconds(1);
  EXPECT_FLOAT_EQ(box->mainPanel->gameObject().transform().localScale().x, 1);
}

}  // namespace
