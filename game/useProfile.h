// The old drink game's own sound and music switches: the same preference keys, defaults and
// encoding as UseProfile's, without touching any volume.
#pragma once

#include "engine/scene/component.h"

class useProfile : public engine::Behaviour<useProfile> {
 public:
  static bool OnSound();  // "ONOFF_SOUND", true
  static void SetOnSound(bool value);
  static bool OnMusic();  // "ONOFF_MUSIC", true
  static void SetOnMusic(bool value);
};
