// The topic panels: where each slide sends the four panels, what is locked meanwhile, and what
// the positions are taken from.
#include "game/Movement.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using State = Movement::ParentState;

// Each test gets a canvas holding four panels and four toggles, wired into one Movement whose
// state starts at All. The helpers below address panels and toggles by State, so a test can loop
// over states instead of naming fields.
class TopicPanels : public ::testing::Test {
 protected:
  // 540 x 960 pixels: mid 270, left -540, right 540.
  void SetUp() override {
    // This has to come before the Movement is made, because mid, left and right are taken from the
    // width at that moment and don't follow later changes.
    engine::Screen::setSize(540, 960);
    engine::GameObject& canvas = game_.engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    std::array<engine::Ref<engine::GameObject>, 4> panels;
    std::array<engine::Ref<engine::Toggle>, 4> toggles;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& panel = game_.engine.createObject("Panel" + std::to_string(i), &canvas);
      auto& rect = panel.addComponent<engine::RectTransform>();
      rect.setSizeDelta({1080, 1920});
      rect.setAnchoredPosition({1080.f * static_cast<float>(i), 0});  // side by side, All in front
      panels[i] = &panel;
      toggles[i] = &game_.engine.createObject("Toggle" + std::to_string(i), &canvas).addComponent<engine::Toggle>();
    }
    movement_ = &game_.engine.createObject("Movement").addComponent<Movement>();
    movement_->AllTopicPanel = panels[0];
    movement_->Topic1Panel = panels[1];
    movement_->Topic2Panel = panels[2];
    movement_->Topic3Panel = panels[3];
    movement_->allTopicToggle = toggles[0];
    movement_->topic1Toggle = toggles[1];
    movement_->topic2Toggle = toggles[2];
    movement_->topic3Toggle = toggles[3];
  }
  // The screen size is static and outlives the fixture, so a test that resizes it would otherwise
  // pass its size on to whatever runs next.
  void TearDown() override { engine::Screen::setSize(540, 960); }

  // The state's numeric value is the array index, so this list has to keep the order All, Topic1,
  // Topic2, Topic3. The same holds for toggle() below.
  engine::GameObject& panel(State which) const {
    const engine::Ref<engine::GameObject> refs[] = {movement_->AllTopicPanel, movement_->Topic1Panel,
                                                    movement_->Topic2Panel, movement_->Topic3Panel};
    return *refs[static_cast<int>(which)];
  }
  engine::Toggle& toggle(State which) const {
    const engine::Ref<engine::Toggle> refs[] = {movement_->allTopicToggle, movement_->topic1Toggle,
                                                movement_->topic2Toggle, movement_->topic3Toggle};
    return *refs[static_cast<int>(which)];
  }
  std::array<float, 4> xs() const {
    return {Movement::PanelX(panel(State::All)), Movement::PanelX(panel(State::Topic1)),
            Movement::PanelX(panel(State::Topic2)), Movement::PanelX(panel(State::Topic3))};
  }
  static void slideTo(Movement& movement, State to) {
    switch (to) {
      case State::All: movement.TransToAll(); break;
      case State::Topic1: movement.TransToTopic1(); break;
      case State::Topic2: movement.TransToTopic2(); break;
      case State::Topic3: movement.TransToTopic3(); break;
    }
  }
  // The slide and the routine's three waits behind it.
  void finishSlide() { game_.frames(40); }

  // The folder is declared before the game because the game is built from its path. Members are
  // destroyed in reverse, so the folder also outlasts the engine.
  engine::testing::TempFolder folder_;
  game_testing::GameEngine game_{folder_.path()};
  Movement* movement_ = nullptr;
};

// The steps run on one Movement without a reset, so each starts from the places the last one left.
// Panels right of the front one sit one width apart: 270 + 540 = 810, then 1350, then 1890. The
// nearest on the left is two widths away: 270 - 2 * 540 = -810.
TEST_F(TopicPanels, EachSlideSendsThePanelsToTheirPlaces) {
  struct Step {
    State to;
    std::array<float, 4> xs;  // All, Topic1, Topic2, Topic3 afterwards
  };
  // No step may repeat the state before it, as such a request is ignored and canMove() would stay
  // true. Topic1 is reached once from All and once from Topic3 with the same numbers, so the
  // places depend on the target alone.
  const Step steps[] = {
      {State::Topic1, {-810, 270, 810, 1350}},   {State::Topic2, {-1350, -810, 270, 810}},
      {State::Topic3, {-1890, -810, -810, 270}},  // Topic1 and Topic2 end on the same spot
      {State::Topic1, {-810, 270, 810, 1350}},   {State::All, {270, 810, 1350, 1890}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.to));
    slideTo(*movement_, step.to);
    // No frame has run yet: the lock and the toggles must change within the request itself.
    EXPECT_FALSE(movement_->canMove());
    for (State which : {State::All, State::Topic1, State::Topic2, State::Topic3})
      EXPECT_EQ(toggle(which).interactable, which == step.to) << "only the chosen toggle stays usable";
    finishSlide();
    const std::array<float, 4> at = xs();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(at[i], step.xs[i], 0.01f) << "panel " << i;
    EXPECT_EQ(movement_->parentState(), step.to);
    EXPECT_TRUE(movement_->canMove());
    for (State which : {State::All, State::Topic1, State::Topic2, State::Topic3}) {
      EXPECT_TRUE(toggle(which).interactable);
      // A later step may target a panel switched off here, so the slide must also switch its
      // target back on.
      EXPECT_EQ(panel(which).activeSelf(), which == step.to) << "only the panel in front stays active";
    }
  }
}

TEST_F(TopicPanels, RequestsForTheFrontPanelOrDuringASlideAreIgnored) {
  const std::array<float, 4> start = xs();
  movement_->TransToAll();  // the state starts at All
  EXPECT_TRUE(movement_->canMove());
  game_.frames(5);
  // Exact equality is right here, since an ignored request must not move a panel at all.
  EXPECT_EQ(xs(), start);

  movement_->TransToTopic3();
  finishSlide();
  movement_->TransToTopic1();
  game_.frames(1);
  // Topic1 comes in from where the slide to Topic3 left it, left of the screen.
  EXPECT_GT(Movement::PanelX(panel(State::Topic1)), -810);
  // One frame in, Topic1 has left -810 but is still well short of 270, which proves the slide is
  // under way when the next two requests arrive.
  EXPECT_LT(Movement::PanelX(panel(State::Topic1)), 0);
  movement_->TransToTopic2();  // ignored, not queued
  movement_->TransToAll();
  finishSlide();
  EXPECT_EQ(movement_->parentState(), State::Topic1);
  EXPECT_NEAR(Movement::PanelX(panel(State::Topic1)), 270, 0.01f);
  // A queued request would only start once the slide had ended, so a second full wait is needed to
  // show there is none.
  game_.frames(40);
  EXPECT_EQ(movement_->parentState(), State::Topic1);

  movement_->TransToTopic1();  // already in front
  EXPECT_TRUE(movement_->canMove());
}

// The odd width shows the rounding: half of 1081 is cut from 540.5 to 540, while left and right
// use the full 1081. Read afresh after the second resize, mid would be 720 and right 1440.
TEST_F(TopicPanels, PositionsComeFromTheScreenWidthWhenMade) {
  engine::Screen::setSize(1081, 1922);
  auto& odd = game_.engine.createObject("Odd").addComponent<Movement>();
  EXPECT_EQ(odd.mid(), 540.f);
  EXPECT_EQ(odd.left(), -1081.f);
  EXPECT_EQ(odd.right(), 1081.f);
  engine::Screen::setSize(1440, 2560);
  EXPECT_EQ(odd.mid(), 540.f);
  EXPECT_EQ(odd.right(), 1081.f);
}

// Deactivating the Movement's object mid-slide must release the lock and the toggles at once, with
// no frame in between. The panels still arrive during the frames that follow, so their motion
// doesn't depend on that object staying active.
TEST_F(TopicPanels, ASlideCutShortStillEnds) {
  movement_->TransToTopic2();
  game_.frames(3);
  movement_->gameObject().setActive(false);
  EXPECT_TRUE(movement_->canMove());
  EXPECT_EQ(movement_->parentState(), State::Topic2);
  // Topic2 is left out because the chosen toggle is never locked.
  for (State which : {State::All, State::Topic1, State::Topic3}) EXPECT_TRUE(toggle(which).interactable);
  game_.frames(40);
  EXPECT_NEAR(Movement::PanelX(panel(State::Topic2)), 270, 0.01f);
  EXPECT_NEAR(Movement::PanelX(panel(State::Topic3)), 810, 0.01f);
}

}  // namespace
