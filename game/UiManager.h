// The gameplay scene's fixed controls: back to the menu, reset, the buttons that slide the cup and
// topping panels out of view and back, and the two pour controls that start a pipe while held.
// Every button but the pour controls passes through an interstitial with its own placement.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class WaterSpawner;

namespace engine {
class Button;
}

class UiManager : public engine::Behaviour<UiManager> {
 public:
  // Canvas units a panel slides out of view; the cup panel leaves to the right, the topping panel
  // to the left.
  static constexpr float kPanelSlide = 200;
  static constexpr float kSlideSeconds = 0.5f;
  // Game seconds after a reset before the drink button is hidden.
  static constexpr float kHideDrinkButtonDelay = 0.1f;

  engine::Ref<WaterSpawner> waterSpawner1;        // the left pipe
  engine::Ref<WaterSpawner> waterSpawner2;        // the right pipe
  engine::Ref<engine::Button> cupBtn;             // shows or hides the cup panel
  engine::Ref<engine::Button> resetBtn;           // clears the scene
  engine::Ref<engine::Button> toppingBtn;         // shows or hides the topping panel
  engine::Ref<engine::GameObject> toppingScroll;  // the topping panel
  engine::Ref<engine::GameObject> cupScroll;      // the cup panel

  // The button's click handlers: each plays the click, then asks for an interstitial whose close
  // action does the work.
  void Back();
  void Reset();
  void Cup();
  void Topping();

  // Bound to the press of the pour controls: a pipe pours only while pouring is allowed.
  void StartSpawner1();
  void StartSpawner2();
  // Bound to their release: always stops the pipe.
  void StopSpawner1();
  void StopSpawner2();
  // Stops the pipe and removes its drops.
  void ResetSpawner1();
  void ResetSpawner2();

  // Drink mode's drinking: the topping panel and its button slide away and pouring stops working;
  // and back. Neither changes whether the topping panel counts as shown.
  void HideAllUI();
  void ShowAllUI();

  bool CanSpawnWater() const { return canSpawnWater_; }
  bool IsOnCup() const { return isOnCup_; }
  bool IsOnTopping() const { return isOnTopping_; }
  // The panels' canvas positions before the first frame.
  engine::Vec2 ToppingScrollPos() const { return toppingScrollPos_; }
  engine::Vec2 CupScrollPos() const { return cupScrollPos_; }
  void SetBackButton(engine::Ref<engine::Button> button) { backBtn_ = button; }

  void start() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(waterSpawner1);
    v(waterSpawner2);
    v(cupBtn);
    v(resetBtn);
    v(toppingBtn);
    v(toppingScroll);
    v(cupScroll);
    v(backBtn_);
  }

 private:
  // The interstitials' close actions.
  void FadeToHome();
  void ResetPlay();
  void ToggleCupScroll();
  void ToggleToppingScroll();
  engine::Routine HideDrinkBtn();

  engine::Vec2 toppingScrollPos_;
  engine::Vec2 cupScrollPos_;
  engine::Ref<engine::Button> backBtn_;  // back to the menu
  bool isOnTopping_ = true;              // the topping panel is shown
  bool isOnCup_ = true;                  // the cup panel is shown
  bool canSpawnWater_ = true;            // the pour controls work
};
