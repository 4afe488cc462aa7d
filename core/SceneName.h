// The names of the three scenes of the build; "Loading" runs first.
#pragma once

class SceneName {
 public:
  static constexpr const char* LOADING_SCENE = "Loading";
  static constexpr const char* HOME_SCENE = "Home";
  static constexpr const char* GAME_PLAY = "GamePlay";
};
