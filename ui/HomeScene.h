// The template's home-scene script: Init wires the PVE button to the hub's fade into "GamePlay" and
// the PVP button to a handler that does nothing; the back key with no popup open does nothing.
#pragma once

#include "core/BaseScene.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

class HomeScene : public engine::Behaviour<HomeScene, BaseScene> {
 public:
  // Set by the scene.
  engine::Ref<engine::Button> playPVEBtn;
  engine::Ref<engine::Button> playPVPBtn;

  // Adds the click listeners; each call adds them again.
  void Init();
  void OnClickPlayPVE();
  void OnClickPlayPVP() {}
  void OnEscapeWhenStackBoxEmpty() override {}

  void visitRefs(engine::RefVisitor& v) override {
    v(playPVEBtn);
    v(playPVPBtn);
  }
};
