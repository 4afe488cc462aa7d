// The silent back-end, and the choice between it and the real one.
#include "engine/audio/audio_device.h"

#include "engine/audio/internal/sdl_audio_device.h"
#include "engine/log/log.h"

#include <cassert>

namespace engine {
namespace {

// Makes no sound; hands out distinct voices so callers treat it like any device.
class NullAudioDevice final : public AudioDevice {
 public:
  AudioBackend backend() const override { return AudioBackend::Null; }
  AudioVoice start([[maybe_unused]] const std::shared_ptr<const AudioClip>& clip, float, bool, float) override {
    assert(clip && "AudioDevice::start needs a clip");
    return AudioVoice{++lastVoice_};
  }
  void setVolume(AudioVoice, float) override {}
  void setPaused(AudioVoice, bool) override {}
  void stop(AudioVoice) override {}

 private:
  std::uint64_t lastVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(bool allowHardware) {
  if (allowHardware) {
    if (auto device = detail::openSdlAudioDevice()) return device;
  }
  return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
