// Controller of the gameplay scene: fits the pipes' drop bounds to the camera, tints the pipes in
// the chosen drink's colours, sets the scene up for the play mode, pours white once the cup is full
// and clears the scene on request. Holds the flags the drops, toppings and Drink mode share.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

class CheckWaterLevel;
class CupAndStrawController;
class DrinkModeController;
class ToppingController;
class UiManager;
class WaterSpawner;

namespace engine {
class Button;
}

class GamePlayControl : public engine::Behaviour<GamePlayControl> {
 public:
  // The live controller; reads empty once its scene is gone, until the next scene's controller
  // registers itself.
  static inline engine::Ref<GamePlayControl> instance;

  // Drop sizes (scale of the drop template) and spawn interval in milliseconds per mode.
  static constexpr float kMinDropSize = 2.5f;
  static constexpr float kMaxDropSize = 3.2f;
  static constexpr float kTimeBetweenSpawning = 50;
  static constexpr float kDrinkMinDropSize = 3.5f;
  static constexpr float kDrinkMaxDropSize = 4.2f;
  static constexpr float kDrinkTimeBetweenSpawning = 25;
  static constexpr float kDrinkToppingScale = 1.2f;
  // World units between the camera's view and the pipes' drop bounds.
  static constexpr float kBoundMargin = 1;

  bool raiseUp = true;                             // false while a pipe pours, true after it stops; nothing reads it
  bool Tilting = false;                            // the phone is tilted; written every physics step by the tilt logic
  engine::Ref<engine::GameObject> ToppingSpawner;  // parent of spawned toppings; scaled per mode
  engine::Ref<engine::GameObject> CupSpawner;      // parent of the spawned cup (and of a straw)
  engine::Ref<UiManager> uiManager;
  engine::Ref<engine::GameObject> listCup;    // set by the scene, not used by code
  engine::Ref<engine::GameObject> listStraw;  // set by the scene, not used by code
  engine::Ref<ToppingController> toppingController;
  engine::Ref<DrinkModeController> drinkModeController;
  engine::Ref<::CupAndStrawController> CupAndStrawController;
  engine::Ref<CheckWaterLevel> checkWaterLevel;
  engine::Ref<engine::GameObject> canvas;  // the gameplay canvas; parent of the no-video text
  engine::Ref<WaterSpawner> leftWaterSpawner;
  engine::Ref<WaterSpawner> rightWaterSpawner;
  // The visible pipes (each with a sprite renderer); their parents are hidden in Drink mode after drinking.
  engine::Ref<engine::GameObject> leftWaterPipe;
  engine::Ref<engine::GameObject> rightWaterPipe;

  // Fresh copies of both pipes' drop materials with the drink's colours set again, and the pipes'
  // sprites tinted likewise. A replaced material lives on only while drops still draw with it.
  void AddBaseMaterial();
  // Removes the toppings, the cup (with a straw), the ready-made drink and every drop; resets both
  // pipes and the level sensor.
  void ResetAllPlay();
  void Init();
  void InitWaterSpawner();
  void InitDrinkMode();
  // Follows the level sensor: drink colours while the cup is not full, white (and untagged drop
  // templates) once it is.
  void CalculateWaterLevel();

  // The material drops take once the cup is full; set by the scene.
  void SetWhiteMaterial(engine::MaterialPtr material) { whiteMaterial_ = std::move(material); }
  const engine::MaterialPtr& WhiteMaterial() const { return whiteMaterial_; }
  void SetButtons(engine::Ref<engine::Button> cup, engine::Ref<engine::Button> straw) {
    btnCup_ = cup;
    btnStraw_ = straw;
  }

  void awake() override;
  void start() override { Init(); }
  void fixedUpdate() override { CalculateWaterLevel(); }
  void visitRefs(engine::RefVisitor& v) override {
    v(ToppingSpawner);
    v(CupSpawner);
    v(uiManager);
    v(listCup);
    v(listStraw);
    v(toppingController);
    v(drinkModeController);
    v(CupAndStrawController);
    v(checkWaterLevel);
    v(canvas);
    v(btnCup_);
    v(btnStraw_);
    v(leftWaterSpawner);
    v(rightWaterSpawner);
    v(leftWaterPipe);
    v(rightWaterPipe);
  }

 private:
  engine::Ref<engine::Button> btnCup_;    // set by the scene, not used by code
  engine::Ref<engine::Button> btnStraw_;  // set by the scene, not used by code
  engine::MaterialPtr whiteMaterial_;
};
