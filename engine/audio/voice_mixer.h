// The software mixer behind the sound device: up to kVoices clips at once, each with its own
// volume, pitch (by resampling), loop and pause, summed into interleaved stereo at the clips' rate.
// It knows no hardware; the device feeds its output to SDL's audio thread and guards every call
// with the device lock. Not thread-safe by itself.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class VoiceMixer {
 public:
  static constexpr int kVoices = 32;  // sounds that can overlap

  // Starts at the clip's first sample; pitch > 0 (1 is the clip's own speed), volume clamped to
  // [0, 1]. Invalid when every voice is taken (playing or paused).
  AudioVoice start(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, float volume);
  // Calls on a voice that has ended or was stopped are ignored.
  void setVolume(AudioVoice voice, float volume);
  void setPaused(AudioVoice voice, bool paused);
  void stop(AudioVoice voice);

  // Voices playing or paused, not yet at their end.
  int busyVoices() const;
  // Overwrites `stereo` (left, right, left, ...) with the next frames of every playing voice,
  // clamped to [-1, 1], and moves them on; a one-time voice that reaches its end is freed.
  void mix(std::span<float> stereo);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // kept until the slot is reused, so mix() never frees it
    std::span<const float> samples;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames a frame of output
    float volume = 1;
    bool loop = false;
    bool paused = false;
    bool sounding = false;  // started and not at its end or stopped
    std::uint32_t generation = 0;
  };

  Voice* find(AudioVoice voice);

  std::array<Voice, kVoices> voices_{};
  std::uint32_t lastGeneration_ = 0;
};

}  // namespace engine
