// The template's game-scene controller: the daily reset of the last-online date, run by Init, and
// the rule that says at which levels the rate prompt is due.
#pragma once

#include "core/baselib/Singleton.h"
#include "engine/scene/ref.h"
#include "ui/GameScene.h"
#include "ui/PlayerContain.h"
#include "ui/SafeAreaTop.h"

#include <cstdint>

enum class StateGame : int32_t { Loading = 0, Playing = 1, Win = 2, Lose = 3, Pause = 4 };

class GamePlayController : public Singleton<GamePlayController> {
 public:
  // Set by the scene.
  engine::Ref<PlayerContain> playerContain;
  engine::Ref<GameScene> gameScene;
  StateGame state = StateGame::Loading;  // nothing sets or reads it
  engine::Ref<SafeAreaTop> safeArea;     // nothing uses it

  // ResetDay, then the banner flag.
  void Init();
  // Stores now as the last-online date when that date and today lie a calendar day or more apart,
  // either way (a clock set back included); otherwise changes nothing. A first call finds no date,
  // reads now minus one day (which the profile stores) and so stores now.
  void ResetDay();
  // Whether the rate prompt is due at the level being played, a = that level - 1: never once the
  // player has answered it (CanShowRate false), nor below the remote "level_start_show_rate"
  // (default 5); at it, yes; beyond it, when a is at most the remote "max_level_show_rate"
  // (default 31) and ends in 1: with the defaults at a = 5, 11, 21 and 31. No hub profile to
  // read the level from: not due.
  bool IsShowRate() const;
  void InitLevel() {}
  void PlayAnimFly() {}
  void PlayAnimFlyOut() {}

  void visitRefs(engine::RefVisitor& v) override {
    v(playerContain);
    v(gameScene);
    v(safeArea);
  }

 private:
  static inline bool isBannerShow = false;  // nothing reads it
};
