// Names of sound clips kept from the template; the drink game names its own sounds elsewhere.
#pragma once

// Each constant is a plain C string fixed at compile time, so the class needs no object and holds
// no state. The text, not the constant's name, identifies a clip. Compare two of these by content,
// for instance through std::string_view, since == on the pointers compares addresses.
class AudioName {
 public:
  static constexpr const char* bgMainHome = "Music_BG_MainHome";
  static constexpr const char* bgGamePlay = "Music_BG_GamePlay";
  static constexpr const char* winMusic = "winMusic";
  // The text drops the constant's suffix here, while winMusic above keeps its own, so a text can't
  // be derived from a constant's name.
  static constexpr const char* spawnerPlayerMusic = "spawnerPlayer";
  static constexpr const char* jumpMusic = "jump";
  static constexpr const char* jumpEndMusic = "jumpEnd";
  static constexpr const char* swapMusic = "swap";
  static constexpr const char* pushRockMusic = "pushRock";
  static constexpr const char* dieMusic = "die";
  static constexpr const char* reviveMusic = "revive";
  static constexpr const char* flyMusic = "fly";
  static constexpr const char* collectCoinMusic = "collectCoin";
  static constexpr const char* collectKeyMusic = "collectKey";
  static constexpr const char* collectItemSound = "collectItem";
  static constexpr const char* jumpOnWaterMusic = "jumpOnWater";
  static constexpr const char* collisionDoorMusic = "collisionDoor";
  static constexpr const char* doorOpenMusic = "doorOpen";
  static constexpr const char* doorCloseMusic = "doorClose";
  static constexpr const char* springMusic = "spring";
  static constexpr const char* touchSwitchMusic = "touchSwitch";
  static constexpr const char* bridgeMoveMusic = "bridgeMove";
  static constexpr const char* bridgeMoveEndMusic = "bridgeMoveEnd";
  // The texts of this pair share nothing with their constants, so a search for "rock1" or
  // "bigrock" is what leads back to them.
  static constexpr const char* iceDropFall = "rock1";
  static constexpr const char* iceDropExplosion = "bigrock";
  static constexpr const char* activeDiamond = "crystalactive";
  static constexpr const char* releaseDiamond = "crystalrelease";
  static constexpr const char* buttonClick = "buttonClick";
};
