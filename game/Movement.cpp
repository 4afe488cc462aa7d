#include "game/Movement.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/tweening.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

#include <array>

namespace {

using ParentState = Movement::ParentState;

enum class Side { Left, Right };

// Where a panel that leaves goes: that many of the captured `left` or `right`.
struct Exit {
  ParentState panel;
  Side side;
  float times;
};

// For each panel in front, the other three in the order their moves start and are awaited, and
// the order they are hidden in at the end. Going to Topic3 sends Topic1 and Topic2 to the same spot.
struct SlidePlan {
  std::array<Exit, 3> exits;
  std::array<ParentState, 3> hidden;
};

const SlidePlan& PlanFor(ParentState to) {
  static const std::array<SlidePlan, 4> kPlans{{
      {{{{ParentState::Topic1, Side::Right, 1.5f},
         {ParentState::Topic2, Side::Right, 2.5f},
         {ParentState::Topic3, Side::Right, 3.5f}}},
       {ParentState::Topic3, ParentState::Topic2, ParentState::Topic1}},
      {{{{ParentState::All, Side::Left, 1.5f},
         {ParentState::Topic3, Side::Right, 2.5f},
         {ParentState::Topic2, Side::Right, 1.5f}}},
       {ParentState::All, ParentState::Topic2, ParentState::Topic3}},
      {{{{ParentState::All, Side::Left, 2.5f},
         {ParentState::Topic1, Side::Left, 1.5f},
         {ParentState::Topic3, Side::Right, 1.5f}}},
       {ParentState::All, ParentState::Topic1, ParentState::Topic3}},
      {{{{ParentState::All, Side::Left, 3.5f},
         {ParentState::Topic1, Side::Left, 1.5f},
         {ParentState::Topic2, Side::Left, 1.5f}}},
       {ParentState::All, ParentState::Topic1, ParentState::Topic2}},
  }};
  return kPlans[static_cast<size_t>(to)];
}

// The x of the panel's parent's units in window pixels: how far one unit of anchored position moves it.
float ParentPixelsPerUnit(const engine::GameObject& panel) {
  const engine::GameObject* parent = panel.transform().parent();
  const engine::Affine2 toCanvas = parent ? engine::RectTransform::placementOf(*parent).toCanvas : engine::Affine2{};
  return (engine::RectTransform::toWindowOf(panel) * toCanvas).applyVector({1, 0}).x;
}

// Slides the panel's pivot to window x in kSlideSeconds, easing out.
engine::Tween MovePanelX(engine::GameObject& panel, float x) {
  auto* rect = panel.getComponent<engine::RectTransform>();
  return engine::tweenValue(
             *rect, [rect] { return Movement::PanelX(rect->gameObject()); }, x, Movement::kSlideSeconds,
             [rect](float to) {
               const float pixelsPerUnit = ParentPixelsPerUnit(rect->gameObject());
               if (pixelsPerUnit == 0) return;  // a parent scaled to nothing: there is no place to move to
               const float by = (to - Movement::PanelX(rect->gameObject())) / pixelsPerUnit;
               rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vec2{by, 0});
             })
      .setEase(engine::Ease::OutQuint);
}

}  // namespace

float Movement::ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float Movement::Middle() { return static_cast<float>(engine::Screen::width() / 2); }

float Movement::PanelX(const engine::GameObject& panel) {
  const auto* rect = panel.getComponent<engine::RectTransform>();
  return rect ? rect->localToWindow({0, 0}).x : 0.f;
}

engine::GameObject* Movement::Panel(ParentState which) const {
  switch (which) {
    case ParentState::All: return AllTopicPanel.get();
    case ParentState::Topic1: return Topic1Panel.get();
    case ParentState::Topic2: return Topic2Panel.get();
    case ParentState::Topic3: return Topic3Panel.get();
  }
  return nullptr;
}

engine::Toggle* Movement::ToggleOf(ParentState which) const {
  switch (which) {
    case ParentState::All: return allTopicToggle.get();
    case ParentState::Topic1: return topic1Toggle.get();
    case ParentState::Topic2: return topic2Toggle.get();
    case ParentState::Topic3: return topic3Toggle.get();
  }
  return nullptr;
}

void Movement::TransTo(ParentState to) {
  State& s = state_.value;
  if (s.parentState == to || !s.canMove) return;
  static constexpr const char* kPanelFields[] = {"AllTopicPanel", "Topic1Panel", "Topic2Panel", "Topic3Panel"};
  for (ParentState which : {ParentState::All, ParentState::Topic1, ParentState::Topic2, ParentState::Topic3}) {
    const engine::GameObject* panel = Panel(which);
    if (!panel || !panel->getComponent<engine::RectTransform>()) {
      engine::log::error("Movement on '{}' has no {} with a RectTransform; set it in the scene. The slide is skipped",
                         name(), kPanelFields[static_cast<int>(which)]);
      return;
    }
  }
  state_.value.slide = startRoutine(Slide(to));
}

engine::Routine Movement::Slide(ParentState to) {
  State& s = state_.value;
  s.canMove = false;
  s.sliding = to;
  LockOthers(to, true);
  engine::GameObject& front = *Panel(to);
  front.setActive(true);
  MovePanelX(front, s.mid);  // ends with the others; not awaited
  const SlidePlan& plan = PlanFor(to);
  std::array<engine::Tween, 3> moves;
  for (size_t i = 0; i < plan.exits.size(); ++i) {
    const Exit& exit = plan.exits[i];
    moves[i] = MovePanelX(*Panel(exit.panel), (exit.side == Side::Left ? s.left : s.right) * exit.times);
  }
  // The conditions capture only a reference and an index: g++ 12 destroys a lambda holding a tween
  // (a weak pointer) twice when it is built inside a co_await.
  for (size_t i = 0; i < moves.size(); ++i) co_await engine::waitUntil([&moves, i] { return !moves[i].isActive(); });
  EndSlide(to);
}

void Movement::EndSlide(ParentState to) {
  State& s = state_.value;
  s.canMove = true;
  LockOthers(to, false);
  for (ParentState which : PlanFor(to).hidden)
    if (engine::GameObject* panel = Panel(which)) panel->setActive(false);
  s.parentState = to;
}

void Movement::LockOthers(ParentState kept, bool locked) {
  for (ParentState which : {ParentState::All, ParentState::Topic1, ParentState::Topic2, ParentState::Topic3})
    if (engine::Toggle* toggle = ToggleOf(which); toggle && which != kept) toggle->interactable = !locked;
}

void Movement::onDisable() {
  State& s = state_.value;
  if (s.canMove) return;
  stopRoutine(s.slide);
  EndSlide(s.sliding);
}

void Movement::visitRefs(engine::RefVisitor& v) {
  v(AllTopicPanel);
  v(Topic1Panel);
  v(Topic2Panel);
  v(Topic3Panel);
  v(allTopicToggle);
  v(topic1Toggle);
  v(topic2Toggle);
  v(topic3Toggle);
}
