// Sound in the scene: the audio system that owns the mixer and the synthesised clips, and the
// SoundSource component that game objects play through. Without a device it all stays silent,
// but what plays, and for how long, is still tracked.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/transient.h"

#include <memory>
#include <string_view>

namespace engine {

// Advances playback once a frame in real time (sounds run on while the game is paused by an ad).
class AudioSystem final : public EngineSystem {
 public:
  // Registers itself with the engine; with allowHardware false (headless) it never opens a device.
  AudioSystem(Engine& engine, bool allowHardware);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Null when no audio system exists.
  static AudioSystem* current();

  // The named clip (null, logged, for an unknown name). With a sounding device its samples are made
  // on a worker from now on, so the frame that first plays it does not wait for the synthesis; a
  // silent run never makes them.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  AudioMixer& mixer() { return mixer_; }
  void endUpdate() override;

 private:
  Engine& engine_;
  ClipLibrary clips_;
  AudioMixer mixer_;
};

class SoundSource : public Behaviour<SoundSource> {
 public:
  SoundSource() = default;
  // A copy plays nothing yet but keeps the original's settings.
  SoundSource(const SoundSource&) = default;

  void setClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip() const { return clip_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float volume() const { return volume_; }
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setMute(bool mute);
  bool mute() const { return mute_; }

  void play();
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const { return source_.value && source_.value->isPlaying(); }
  // One-shots still sounding, which isPlaying leaves out.
  int activeOneShots() const { return source_.value ? source_.value->activeOneShots() : 0; }
  float time() const { return source_.value ? source_.value->time() : 0; }
  float clipLength() const { return clip_ ? clip_->lengthSeconds() : 0; }

  void onDestroy() override { source_.value.reset(); }

 private:
  AudioSource* source();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  Transient<std::unique_ptr<AudioSource>> source_;  // made on first use, from the current audio system
};

}  // namespace engine
