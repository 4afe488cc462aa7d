// A sound as the audio code holds it: mono float PCM at one fixed rate, never changed after it is
// made, so any number of sources and the device's voices share it as shared_ptr<const AudioClip>.
// A clip made from a recipe knows its length at once but makes its samples only when they are
// first read, which only a sounding device does: silent runs never synthesise anything.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // frames per second of every clip

  // Makes exactly `frames` mono samples in [-1, 1].
  using Maker = std::function<std::vector<float>(std::size_t frames)>;

  // samples: mono, in [-1, 1]; a clip always has at least one sample.
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), frames_(samples.size()), samples_(std::move(samples)) {
    assert(frames_ > 0 && "an AudioClip needs at least one sample");
    std::call_once(made_, [] {});  // already made: samples() has nothing to do
  }
  // `frames` (at least one) long, its samples made by `make` on the first samples() call.
  AudioClip(std::string name, std::size_t frames, Maker make)
      : name_(std::move(name)), frames_(frames), make_(std::move(make)) {
    assert(frames_ > 0 && make_ && "an AudioClip needs at least one sample and a way to make them");
  }
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Makes the samples on the first call, from any thread (a second caller waits for the first).
  std::span<const float> samples() const {
    std::call_once(made_, [this] {
      samples_ = make_(frames_);
      assert(samples_.size() == frames_ && "a clip's recipe made the wrong number of samples");
      samples_.resize(frames_);  // the length the clip reported before its samples existed holds
      make_ = nullptr;
    });
    return samples_;
  }
  std::size_t frameCount() const { return frames_; }
  // Seconds of playback at pitch 1.
  float lengthSeconds() const { return static_cast<float>(frames_) / kSampleRate; }

 private:
  std::string name_;
  std::size_t frames_;
  mutable Maker make_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
};

}  // namespace engine
