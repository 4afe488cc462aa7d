// The thin layer between audio sources and the sound hardware: it starts clips and adjusts or ends
// what it started, nothing more. Sources keep their own playback state, so every back-end behaves
// the same to game code; the null back-end simply makes no sound.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class AudioBackend { Null, Sdl };

// One sound started on a device. A voice stays safe to use after its sound has ended or was
// stopped: calls on it are then ignored. A default voice is invalid (nothing could be started).
struct AudioVoice {
  std::uint64_t id = 0;

  bool valid() const { return id != 0; }
  constexpr bool operator==(const AudioVoice&) const = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual AudioBackend backend() const = 0;

  // Starts the clip at its first sample, at `pitch` times its speed (and pitch); a looping voice
  // repeats until stopped. volume in [0, 1]. Returns an invalid voice when nothing could start
  // (every channel busy); callers keep their own state either way.
  virtual AudioVoice start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float volume) = 0;
  virtual void setVolume(AudioVoice voice, float volume) = 0;
  virtual void setPaused(AudioVoice voice, bool paused) = 0;
  virtual void stop(AudioVoice voice) = 0;
};

// allowHardware false (headless runs, tests) gives the silent null back-end. Otherwise tries
// SDL audio and falls back to the null back-end, with a logged warning, when no device opens.
std::unique_ptr<AudioDevice> openAudioDevice(bool allowHardware);

}  // namespace engine
