// The drink game's sound manager: music, effect, UI, water, eating and drinking sources. Until the
// audio sources and clips are wired in it keeps the music and effect volumes that the settings and
// the profile set, so they are in place when sound arrives.
#pragma once

#include "engine/scene/component.h"

class MusicManager : public engine::Behaviour<MusicManager> {
 public:
  enum class SourceAudio { Music, Effect, UI, Water, Eating, Drinking };

  // Music at 0.4 when music is on, else 0; effects at 1 when sound is on, else 0. Called once by
  // the game manager before its first frame.
  void Init();
  void SetMusicVolume(float volume) { musicVolume_ = volume; }
  void SetSoundVolume(float volume) { soundVolume_ = volume; }
  // Volumes of the music and effect sources, 0 to 1.
  float MusicSourceVolume() const { return musicVolume_; }
  float EffectSourceVolume() const { return soundVolume_; }

 private:
  float musicVolume_ = 1;
  float soundVolume_ = 1;
};
