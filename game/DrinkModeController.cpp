/*
 * Runs Drink mode as a small cycle. start fits the edge to the camera and hides the button; update
 * waits for a full, untilted screen and offers the button once; its click hides the controls, and
 * ShowAllUI brings them back and rearms the offer. canDrink is the latch between these steps. In
 * other modes start switches the edge off and update does nothing.
 */
#include "game/DrinkModeController.h"

#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene/tweening.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "game/CheckWaterLevel.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/UiManager.h"
#include "game/WaterSpawner.h"

namespace {

bool InDrinkMode() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->playMode == PlayMode::Drink;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->setActive(active);
}

engine::GameObject* ParentOf(engine::GameObject* object) { return object ? object->transform().parent() : nullptr; }

}  // namespace

// For h = 5 and w = 2.8125 the points are (-3.3125, 2), (-3.3125, -2), (3.3125, -1.999) and
// (3.3125, 2). h must exceed 3, or the walls have no height or turn upside down.
std::array<engine::Vec2, 4> DrinkModeController::EdgePoints(float h, float w) {
  return {engine::Vec2{-0.5f - w, h - 3}, {-0.5f - w, 3 - h}, {w + 0.5f, 3.001f - h}, {w + 0.5f, h - 3}};
}

void DrinkModeController::start() {
  engine::EdgeCollider* edge = edgeCollider.get();
  if (!InDrinkMode()) {
    if (edge) edge->setEnabled(false);
    return;
  }
  if (edge) edge->setEnabled(true);
  InitDrinkMode();
}

void DrinkModeController::InitDrinkMode() {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera a portrait 9:16 view of half height 5 is assumed, so w becomes 2.8125.
  const float h = camera ? camera->orthographicSize() : 5.f;
  const float w = camera ? h * camera->aspect() : h * 9 / 16;
  if (engine::Button* button = drinkItBtn.get()) {
    button->gameObject().setActive(false);
    // Each call adds another listener, so this set-up belongs in start, once per controller. The
    // handle lets a click after the controller is gone do nothing.
    button->onClick.addListener([self = engine::Ref<DrinkModeController>(this)] {
      if (self) self->DrinkIt();
    });
  }
  if (engine::EdgeCollider* edge = edgeCollider.get()) {
    const auto points = EdgePoints(h, w);
    edge->setPoints({points.begin(), points.end()});
  }
}

void DrinkModeController::update() {
  // canDrink stays true after the press as well, so the button is not offered again while the
  // player drinks.
  if (canDrink || !InDrinkMode()) return;
  const GamePlayControl* control = GamePlayControl::instance.get();
  const CheckWaterLevel* sensor = control ? control->checkWaterLevel.get() : nullptr;
  if (!sensor || !sensor->WaterLevelEnough() || control->Tilting) return;
  canDrink = true;
  DrinkItBehave();
}

void DrinkModeController::StopPulse() {
  if (engine::Button* button = drinkItBtn.get()) engine::killTweens(button->gameObject());
}

void DrinkModeController::DrinkItBehave() {
  engine::Button* button = drinkItBtn.get();
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  // One pulse at a time, from the button's own size (a press left it shrunk to nothing).
  StopPulse();
  object.transform().setLocalScale({1, 1, 1});
  object.setActive(true);
  engine::tweenScale(object, kPulseScale, kPulseSeconds)
      .setLoops(-1, engine::LoopType::Yoyo)
      .setEase(engine::Ease::InOutSine);
}

void DrinkModeController::DrinkIt() {
  if (engine::Button* button = drinkItBtn.get()) {
    // The endless pulse drives the same scale, so it has to end before the shrink starts.
    StopPulse();
    engine::GameObject& object = button->gameObject();
    engine::tweenScale(object, 0.f, kShrinkSeconds)
        .setEase(engine::Ease::InOutSine)
        .onComplete([target = engine::Ref<engine::GameObject>(&object)] {
          // Hidden only once the shrink is done; the handle covers a button destroyed meanwhile.
          if (target) target->setActive(false);
        });
  }
  GamePlayControl* control = GamePlayControl::instance.get();
  UiManager* ui = control ? control->uiManager.get() : nullptr;
  if (ui && ui->resetBtn) ui->resetBtn->gameObject().setActive(true);
  HideAllUI();
}

void DrinkModeController::HideAllUI() {
  GamePlayControl* control = GamePlayControl::instance.get();
  if (!control) return;
  for (WaterSpawner* pipe : {control->leftWaterSpawner.get(), control->rightWaterSpawner.get()})
    if (pipe) pipe->gameObject().setActive(false);
  SetActive(ParentOf(control->leftWaterPipe.get()), false);
  SetActive(ParentOf(control->rightWaterPipe.get()), false);
  if (UiManager* ui = control->uiManager.get()) ui->HideAllUI();
}

void DrinkModeController::ShowAllUI() {
  // Rearms update: if the sensor still reads full and the phone is level, the button is offered
  // again on a following frame.
  canDrink = false;
  StopPulse();
  GamePlayControl* control = GamePlayControl::instance.get();
  if (!control) return;
  for (WaterSpawner* pipe : {control->leftWaterSpawner.get(), control->rightWaterSpawner.get()})
    if (pipe) pipe->gameObject().setActive(true);
  SetActive(ParentOf(control->leftWaterPipe.get()), true);
  SetActive(ParentOf(control->rightWaterPipe.get()), true);
  if (UiManager* ui = control->uiManager.get()) ui->ShowAllUI();
}

// Leaves canDrink alone, so hiding the button does not by itself allow a new offer.
void DrinkModeController::HideDrinkButton() {
  StopPulse();
  if (engine::Button* button = drinkItBtn.get()) button->gameObject().setActive(false);
}
