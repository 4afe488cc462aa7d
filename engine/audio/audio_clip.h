// A sound as the audio code holds it: mono float PCM at one fixed rate, never changed after it is
// made, so any number of sources and the device's voices share it as shared_ptr<const AudioClip>.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // frames per second of every clip

  // samples: mono, in [-1, 1]; a clip always has at least one sample.
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {
    assert(!samples_.empty() && "an AudioClip needs at least one sample");
  }

  const std::string& name() const { return name_; }
  std::span<const float> samples() const { return samples_; }
  std::size_t frameCount() const { return samples_.size(); }
  // Seconds of playback at pitch 1.
  float lengthSeconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine
