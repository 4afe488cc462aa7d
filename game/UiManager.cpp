/*
 * Routes button clicks through an interstitial request to the action that follows it, and slides
 * the side panels by tweening their anchored x. start() has to record the panels' resting
 * positions before any slide, because every panel target is computed from them. Hiding the
 * interface also clears the flag that both spawner starts test, while stops and resets ignore it.
 */
#include "game/UiManager.h"

#include "engine/scene/tweening.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/AdRequests.h"
#include "game/DrinkModeController.h"
#include "game/GamePlayControl.h"
#include "game/OverlayFade.h"
#include "game/WaterSpawner.h"

namespace {

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->getComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* RectOf(engine::Button* button) { return button ? RectOf(&button->gameObject()) : nullptr; }

// A UI object's place is its rect's anchored position, in canvas units.
float CanvasX(engine::RectTransform* rect) { return rect ? rect->anchoredPosition().x : 0; }

// Slides to canvas x. A slide still running is killed first, so slides never pile up.
void SlideX(engine::RectTransform* rect, float x) {
  if (!rect) return;
  engine::killTweens(*rect);
  engine::tweenValue(
      *rect, [rect] { return rect->anchoredPosition().x; }, x, UiManager::kSlideSeconds,
      [rect](float value) {
        // Only x is driven. y is read back on each step, so a vertical move made meanwhile is
        // kept.
        rect->setAnchoredPosition({value, rect->anchoredPosition().y});
      });
}

}  // namespace

void UiManager::start() {
  if (engine::RectTransform* panel = RectOf(toppingScroll.get())) toppingScrollPos_ = panel->anchoredPosition();
  if (engine::RectTransform* panel = RectOf(cupScroll.get())) cupScrollPos_ = panel->anchoredPosition();
  // A button the scene left unset is skipped, and the others still get their handlers.
  auto bind = [this](engine::Ref<engine::Button>& button, void (UiManager::*handler)()) {
    if (engine::Button* b = button.get()) b->onClick.addListener(WhileAlive(this, handler));
  };
  bind(backBtn_, &UiManager::Back);
  bind(cupBtn, &UiManager::Cup);
  bind(resetBtn, &UiManager::Reset);
  bind(toppingBtn, &UiManager::Topping);
  canSpawnWater_ = true;
}

void UiManager::Back() {
  PlayClick();
  RequestInterstitial(WhileAlive(this, &UiManager::FadeToHome), "back_to_home");
}

void UiManager::Reset() {
  PlayClick();
  RequestInterstitial(WhileAlive(this, &UiManager::ResetPlay), "reset_button");
}

void UiManager::Cup() {
  PlayClick();
  RequestInterstitial(WhileAlive(this, &UiManager::ToggleCupScroll), "show_cup_button");
}

void UiManager::Topping() {
  PlayClick();
  RequestInterstitial(WhileAlive(this, &UiManager::ToggleToppingScroll), "show_topping_button");
}

void UiManager::FadeToHome() { FadeToScene("Home"); }

void UiManager::ResetPlay() {
  GamePlayControl* control = GamePlayControl::instance.get();
  if (control) {
    if (DrinkModeController* drink = control->drinkModeController.get()) drink->ShowAllUI();
    control->ResetAllPlay();
  }
  // This class only hides the reset button; showing it again is left to other code.
  if (engine::Button* button = resetBtn.get()) button->gameObject().setActive(false);
  startRoutine(HideDrinkBtn());
}

engine::Routine UiManager::HideDrinkBtn() {
  co_await engine::waitSeconds(kHideDrinkButtonDelay);
  // The controller is looked up after the wait, not before it, since it may have gone in the
  // meantime.
  GamePlayControl* control = GamePlayControl::instance.get();
  if (DrinkModeController* drink = control ? control->drinkModeController.get() : nullptr) drink->HideDrinkButton();
}

void UiManager::ToggleCupScroll() {
  isOnCup_ = !isOnCup_;
  // With the panel resting at x 500, the first click clears the flag and slides it to 700, and the
  // next one brings it back to 500.
  SlideX(RectOf(cupScroll.get()), isOnCup_ ? cupScrollPos_.x : cupScrollPos_.x + kPanelSlide);
}

void UiManager::ToggleToppingScroll() {
  isOnTopping_ = !isOnTopping_;
  // The mirror image of the cup panel: resting at x -500, it hides at -700.
  SlideX(RectOf(toppingScroll.get()), isOnTopping_ ? toppingScrollPos_.x : toppingScrollPos_.x - kPanelSlide);
}

void UiManager::HideAllUI() {
  SlideX(RectOf(toppingScroll.get()), toppingScrollPos_.x - kPanelSlide);
  engine::RectTransform* button = RectOf(toppingBtn.get());
  SlideX(button, CanvasX(button) - kPanelSlide);
  canSpawnWater_ = false;
}

void UiManager::ShowAllUI() {
  SlideX(RectOf(toppingScroll.get()), toppingScrollPos_.x);
  SlideX(RectOf(toppingBtn.get()), toppingScrollPos_.x);
  canSpawnWater_ = true;
}

// The flag is tested at the press only. Clearing it later does not end a pour that is already
// running.
void UiManager::StartSpawner1() {
  if (canSpawnWater_ && waterSpawner1) waterSpawner1->StartSpawning();
}

void UiManager::StartSpawner2() {
  if (canSpawnWater_ && waterSpawner2) waterSpawner2->StartSpawning();
}

// Not gated by canSpawnWater_, so a pipe started before the interface was hidden still stops on
// release.
void UiManager::StopSpawner1() {
  if (waterSpawner1) waterSpawner1->StopSpawning();
}

void UiManager::StopSpawner2() {
  if (waterSpawner2) waterSpawner2->StopSpawning();
}

void UiManager::ResetSpawner1() {
  if (waterSpawner1) waterSpawner1->Reset();
}

void UiManager::ResetSpawner2() {
  if (waterSpawner2) waterSpawner2->Reset();
}
