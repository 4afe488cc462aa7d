// Plays clips through an SDL audio device: SDL's audio thread pulls the sum of the playing voices
// from a VoiceMixer, and every change from the game thread holds the device lock, so a voice is
// never half started while it is mixed. SDL converts the mixer's float stereo for the hardware.
#include "engine/audio/internal/sdl_audio_device.h"

#include "engine/audio/internal/quiet_alsa.h"
#include "engine/audio/voice_mixer.h"
#include "engine/log/log.h"

#include <SDL.h>

#include <cassert>
#include <span>
#include <utility>

namespace engine::detail {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms of latency at 44.1 kHz

// Holds the device lock for a scope: the audio thread mixes nothing meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);                // balances the InitSubSystem in openSdlAudioDevice
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // False, after a logged warning, when no output device opens.
  bool open() {
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always runs
    // at the clips' own rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
      log::warn("no audio device: running silent ({})", SDL_GetError());
      return false;
    }
    log::info("audio: {} at {} Hz, {} output channels, {} voices", SDL_GetCurrentAudioDriver(), got.freq,
              static_cast<int>(got.channels), VoiceMixer::kVoices);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  AudioBackend backend() const override { return AudioBackend::Sdl; }

  AudioVoice start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float volume) override {
    assert(clip && "AudioDevice::start needs a clip");
    clip->samples();  // a clip's first play may synthesise it: not while the audio thread waits for the lock
    AudioVoice voice;
    {
      DeviceLock lock(device_);
      voice = mixer_.start(clip, pitch, loop, volume);
    }
    if (!voice.valid() && !warnedBusy_) {
      log::warn("audio: all {} channels are busy, so a sound was dropped; fewer overlapping one-shots would avoid it",
                VoiceMixer::kVoices);
      warnedBusy_ = true;
    }
    return voice;
  }

  void setVolume(AudioVoice voice, float volume) override {
    DeviceLock lock(device_);
    mixer_.setVolume(voice, volume);
  }

  void setPaused(AudioVoice voice, bool paused) override {
    DeviceLock lock(device_);
    mixer_.setPaused(voice, paused);
  }

  void stop(AudioVoice voice) override {
    DeviceLock lock(device_);
    mixer_.stop(voice);
  }

 private:
  // On SDL's audio thread, with the device lock held.
  static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.mix(std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
  }

  SDL_AudioDeviceID device_ = 0;
  VoiceMixer mixer_;
  bool warnedBusy_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice() {
  // The app may already run SDL for video; the audio subsystem is counted separately and the
  // device's destructor quits only this one reference.
  quietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("no audio device: running silent ({})", SDL_GetError());
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->open()) return nullptr;  // its destructor quits the subsystem again
  return device;
}

}  // namespace engine::detail
