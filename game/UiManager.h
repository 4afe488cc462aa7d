// The gameplay scene's fixed controls. The pour controls start a pipe while held and stop it on
// release; the set-up hides the cup panel and its button in Drink mode; the scene reset goes
// through here to reset both pipes.
#pragma once

#include "engine/scene/component.h"

class WaterSpawner;

namespace engine {
class Button;
}

class UiManager : public engine::Behaviour<UiManager> {
 public:
  engine::Ref<WaterSpawner> waterSpawner1;  // the left pipe
  engine::Ref<WaterSpawner> waterSpawner2;  // the right pipe
  engine::Ref<engine::Button> cupBtn;       // shows or hides the cup panel
  engine::Ref<engine::Button> resetBtn;     // clears the scene
  engine::Ref<engine::Button> toppingBtn;   // shows or hides the topping panel
  engine::Ref<engine::GameObject> toppingScroll;  // the topping panel
  engine::Ref<engine::GameObject> cupScroll;      // the cup panel

  // Bound to the press of the pour controls: a pipe pours only while pouring is allowed.
  void StartSpawner1();
  void StartSpawner2();
  // Bound to their release: always stops the pipe.
  void StopSpawner1();
  void StopSpawner2();
  // Stops the pipe and removes its drops.
  void ResetSpawner1();
  void ResetSpawner2();

  bool CanSpawnWater() const { return canSpawnWater_; }

  void start() override { canSpawnWater_ = true; }
  void visitRefs(engine::RefVisitor& v) override {
    v(waterSpawner1);
    v(waterSpawner2);
    v(cupBtn);
    v(resetBtn);
    v(toppingBtn);
    v(toppingScroll);
    v(cupScroll);
  }

 private:
  bool canSpawnWater_ = true;  // the pour controls work
};
