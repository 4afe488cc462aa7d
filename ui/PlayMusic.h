// Makes its clip the music when its object first starts, through the hub's sound manager, which
// ignores a missing clip and the clip that is already the music.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

class PlayMusic : public engine::Behaviour<PlayMusic> {
 public:
  std::shared_ptr<const engine::AudioClip> musicClip;  // set by the scene

  void start() override;
};
