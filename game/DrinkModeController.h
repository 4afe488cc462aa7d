// Drink mode: the whole screen is the container. An edge round the view holds the liquid, and once
// it reaches the level line while the phone is held still a pulsing drink button shows. Pressing it
// takes the pipes and the topping controls away so the player can tilt and drink the screen empty;
// the reset button brings them back.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <array>

namespace engine {
class Button;
class EdgeCollider;
}  // namespace engine

class DrinkModeController : public engine::Behaviour<DrinkModeController> {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.2f;

  engine::Ref<engine::EdgeCollider> edgeCollider;
  engine::Ref<engine::Button> drinkItBtn;
  bool canDrink = false;  // the drink button has been offered since the last reset

  // The edge's four points for a view of half height h and half width w: walls 0.5 outside the
  // view from 3 below its top to 3 above its bottom, joined by a floor 3 above the bottom whose
  // right end lies 0.001 higher; the top stays open.
  static std::array<engine::Vec2, 4> EdgePoints(float h, float w);

  void InitDrinkMode();
  // Shows the drink button pulsing between its size and kPulseScale, until it is pressed or the UI
  // returns.
  void DrinkItBehave();
  // The drink button's click.
  void DrinkIt();
  void HideAllUI();
  void ShowAllUI();
  // Hides the drink button and stops its pulse (the reset's delayed step).
  void HideDrinkButton();

  void start() override;
  void update() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(edgeCollider);
    v(drinkItBtn);
  }

 private:
  void StopPulse();
};
