// Switches a screen between four full-width panels (all topics, then topics 1 to 3, left to right),
// each chosen by its own toggle: the chosen panel slides to the middle of the screen and the others
// out to the sides, and the other toggles are locked until the slide is over. The scene binds the
// toggles to the TransTo operations.
//
// Positions are the panels' pivots across the screen in window pixels, where an overlay canvas
// puts them; they are taken from the screen width once, when the component is made, and do not
// follow later changes of the screen size.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transient.h"

namespace engine {
class Toggle;
}

class Movement : public engine::Behaviour<Movement> {
 public:
  enum class ParentState { All = 0, Topic1 = 1, Topic2 = 2, Topic3 = 3 };

  static constexpr float kSlideSeconds = 0.5f;

  // Set by the scene. The panels need a RectTransform; the toggles are only locked and unlocked.
  engine::Ref<engine::GameObject> AllTopicPanel, Topic1Panel, Topic2Panel, Topic3Panel;
  engine::Ref<engine::Toggle> allTopicToggle, topic1Toggle, topic2Toggle, topic3Toggle;

  // Each starts the slide to its panel and returns at once. Ignored while a slide runs (not
  // queued) and when that panel is already in front.
  void TransToAll() { TransTo(ParentState::All); }
  void TransToTopic1() { TransTo(ParentState::Topic1); }
  void TransToTopic2() { TransTo(ParentState::Topic2); }
  void TransToTopic3() { TransTo(ParentState::Topic3); }

  ParentState parentState() const { return state_.value.parentState; }
  bool canMove() const { return state_.value.canMove; }
  float mid() const { return state_.value.mid; }
  float left() const { return state_.value.left; }
  float right() const { return state_.value.right; }

  // A panel's pivot across the screen, window pixels.
  static float PanelX(const engine::GameObject& panel);

  // A slide cut short (the object goes inactive, the component is disabled) still ends: the
  // panels fly on to their places, and the toggles unlock and the state changes at once.
  void onDisable() override;
  void visitRefs(engine::RefVisitor& v) override;

 private:
  void TransTo(ParentState to);
  engine::Routine Slide(ParentState to);
  void EndSlide(ParentState to);
  void LockOthers(ParentState kept, bool locked);
  engine::GameObject* Panel(ParentState which) const;
  engine::Toggle* ToggleOf(ParentState which) const;

  struct State {
    ParentState parentState = ParentState::All;
    float mid = Middle();
    float left = -ScreenWidth();
    float right = ScreenWidth();
    bool canMove = true;
    ParentState sliding = ParentState::All;  // where the running slide goes, while !canMove
    engine::RoutineHandle slide;
  };
  static float ScreenWidth();
  static float Middle();
  engine::Transient<State> state_;
};
