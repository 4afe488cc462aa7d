// A data asset of sound clips kept from the template; nothing reads it.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>
#include <string>
#include <vector>

struct PianoTileData {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  float timer = 0;
  std::string name;
};
