// Owns the audio device and every source made from it: advances their playback once a frame and
// holds the listener's settings (master volume, application pause) that apply to all of them.
#pragma once

#include "engine/audio/audio_device.h"

#include <memory>

namespace engine {

class AudioSource;
namespace detail {
struct MixerCore;
}

class AudioMixer {
 public:
  explicit AudioMixer(std::unique_ptr<AudioDevice> device);
  // Closes the device. Sources still alive go silent and stop advancing; they stay safe to use.
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The caller owns the source; destroying it stops its sounds.
  std::unique_ptr<AudioSource> createSource();

  // Call once a frame with real (unscaled) seconds: moves every source's time on by
  // delta * its pitch, ends finished clips and wraps looping ones. Does nothing while paused.
  void update(float realDeltaSeconds);

  // Multiplies every source's volume; clamped to [0, 1].
  void setListenerVolume(float volume);
  float listenerVolume() const;

  // Application pause: silences and freezes every source without touching their own pause state.
  void setPaused(bool paused);
  bool paused() const;

  AudioBackend backend() const;

 private:
  std::shared_ptr<detail::MixerCore> core_;
};

}  // namespace engine
