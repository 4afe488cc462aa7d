// Plays its clip on the hub's effect source (while sound is on) for every click of the button on
// its object and, when isEnableSoundToggle is set, for every change of the toggle on its object,
// switched on or off alike. The listeners are added when the component is created.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>

class PlaySoundOnClick : public engine::Behaviour<PlaySoundOnClick> {
 public:
  // Set by the scene.
  std::shared_ptr<const engine::AudioClip> sound;
  bool isEnableSoundToggle = true;

  void awake() override;
  void PlaySound();
};
