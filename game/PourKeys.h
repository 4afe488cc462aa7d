// Pouring from a keyboard: a desktop has one mouse pointer, so holding A pours from the left pipe
// and holding L from the right, like holding the two pour controls. Touch screens keep multi-touch.
#pragma once

#include "engine/scene/component.h"

class UiManager;

class PourKeys : public engine::Behaviour<PourKeys> {
 public:
  engine::Ref<UiManager> uiManager;

  void update() override;
  void onDisable() override;
  void visitRefs(engine::RefVisitor& v) override { v(uiManager); }

 private:
  bool left_ = false, right_ = false;  // the keys were held last frame
};
