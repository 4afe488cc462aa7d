// The template's game-scene script. Its handlers are for the scene's buttons to call (replay,
// remove ads, skip, settings and the three switches) and do nothing in this game; so does the back
// key with no popup open.
#pragma once

#include "core/BaseScene.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

class GameScene : public engine::Behaviour<GameScene, BaseScene> {
 public:
  engine::Ref<engine::Text> levelTxt;  // set by the scene; nothing uses it

  void Init() {}
  void OnClickReplay() {}
  void OnClickRemoveAds() {}
  void OnClickSkip() {}
  void OnClickSetting() {}
  void OnClickVibration() {}
  void OnClickSound() {}
  void OnClickMusic() {}
  void OnEscapeWhenStackBoxEmpty() override {}

  void visitRefs(engine::RefVisitor& v) override { v(levelTxt); }
};
