// Plays its clip once on the hub's effect source each time its object is enabled, so a pooled or
// re-shown object plays again every time it shows.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

class PlayOnAwake : public engine::Behaviour<PlayOnAwake> {
 public:
  std::shared_ptr<const engine::AudioClip> audioClip;  // set by the scene

  void onEnable() override;
};
