// Plays clips through SDL_mixer. Each (clip, pitch) becomes one cached chunk already converted to
// the device's format; pitch is done by resampling, so a chunk at pitch 1.5 is a shorter copy.
#include "engine/audio/internal/sdl_mixer_device.h"

#include "engine/log/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

constexpr int kChannels = 32;         // sounds that can overlap
constexpr int kBufferFrames = 1024;   // about 23 ms of latency at 44.1 kHz
constexpr int kPitchSteps = 100;      // pitches are cached in steps of 0.01
constexpr std::size_t kMaxCachedChunks = 64;

class SdlMixerDevice final : public AudioDevice {
 public:
  SdlMixerDevice(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), channels_(channels), generations_(kChannels, 0) {}

  ~SdlMixerDevice() override {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // balances the InitSubSystem in openSdlMixerDevice
  }

  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  AudioBackend backend() const override { return AudioBackend::SdlMixer; }

  AudioVoice start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float volume) override {
    assert(clip && "AudioDevice::start needs a clip");
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    if (!chunk) return {};
    // Picking the channel first lets its volume be set before the audio thread mixes any of it.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
      if (!warnedBusy_) {
        log::warn("audio: all {} channels are busy, so a sound was dropped; fewer overlapping one-shots would avoid it",
                  kChannels);
        warnedBusy_ = true;
      }
      return {};
    }
    Mix_Volume(channel, toMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      log::warn("audio: could not play '{}' ({}); it stays silent", clip->name(), Mix_GetError());
      return {};
    }
    generations_[channel] = ++lastGeneration_;
    return AudioVoice{(std::uint64_t{lastGeneration_} << 32) | static_cast<std::uint32_t>(channel + 1)};
  }

  void setVolume(AudioVoice voice, float volume) override {
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, toMixVolume(volume));
  }

  void setPaused(AudioVoice voice, bool paused) override {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (paused) {
      Mix_Pause(channel);
    } else {
      Mix_Resume(channel);
    }
  }

  void stop(AudioVoice voice) override {
    if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  }

 private:
  struct CachedChunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's clip address from being reused
    std::vector<Uint8> bytes;               // the chunk plays straight from here
    Mix_Chunk* chunk = nullptr;
  };

  static int toMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

  // The channel a voice still owns, or -1 once another sound has taken it over.
  int channelOf(AudioVoice voice) const {
    const auto channel = static_cast<int>(voice.id & 0xffffffffu) - 1;
    const auto generation = static_cast<std::uint32_t>(voice.id >> 32);
    if (channel < 0 || channel >= kChannels || generations_[channel] != generation) return -1;
    return channel;
  }

  bool isOnAnyChannel(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < kChannels; ++channel) {
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
  }

  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    const int pitchKey = std::max(1, static_cast<int>(std::lround(pitch * kPitchSteps)));
    const auto key = std::make_pair(clip.get(), pitchKey);
    if (auto found = chunks_.find(key); found != chunks_.end()) return found->second.chunk;

    if (chunks_.size() >= kMaxCachedChunks) {
      std::erase_if(chunks_, [this](auto& entry) {
        if (isOnAnyChannel(entry.second.chunk)) return false;
        Mix_FreeChunk(entry.second.chunk);
        return true;
      });
    }

    // Telling SDL the clip was recorded at rate * pitch makes its resampler do the pitch shift.
    const int sourceRate = static_cast<int>(std::lround(AudioClip::kSampleRate * pitchKey / double{kPitchSteps}));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
      log::warn("audio: cannot convert '{}' for the device ({}); it stays silent", clip->name(), SDL_GetError());
      return nullptr;
    }
    const std::span<const float> samples = clip->samples();
    const std::size_t inBytes = samples.size_bytes();
    CachedChunk cached{clip, std::vector<Uint8>(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1))), nullptr};
    std::memcpy(cached.bytes.data(), samples.data(), inBytes);
    cvt.buf = cached.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    std::size_t outBytes = inBytes;
    if (cvt.needed) {
      if (SDL_ConvertAudio(&cvt) < 0) {
        log::warn("audio: converting '{}' failed ({}); it stays silent", clip->name(), SDL_GetError());
        return nullptr;
      }
      outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    cached.bytes.resize(outBytes);  // shrinking keeps the data where it is
    cached.chunk = Mix_QuickLoad_RAW(cached.bytes.data(), static_cast<Uint32>(outBytes));
    if (!cached.chunk) {
      log::warn("audio: no chunk for '{}' ({}); it stays silent", clip->name(), Mix_GetError());
      return nullptr;
    }
    Mix_Chunk* chunk = cached.chunk;
    chunks_.emplace(key, std::move(cached));  // moving the vector keeps its buffer
    return chunk;
  }

  int frequency_;
  Uint16 format_;
  int channels_;
  std::map<std::pair<const AudioClip*, int>, CachedChunk> chunks_;
  std::vector<std::uint32_t> generations_;  // per channel, of the voice that last started there
  std::uint32_t lastGeneration_ = 0;
  bool warnedBusy_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlMixerDevice() {
  // The app may already run SDL for video; the audio subsystem is counted separately and the
  // device's destructor quits only this one reference.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio: SDL audio could not start ({}); the game runs silent. Check the sound output or SDL_AUDIODRIVER",
              SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    log::warn("audio: no sound device could be opened ({}); the game runs silent. Check the sound output or SDL_AUDIODRIVER",
              Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  log::info("audio: {} at {} Hz, {} output channels, {} voices", SDL_GetCurrentAudioDriver(), frequency, channels,
            kChannels);
  return std::make_unique<SdlMixerDevice>(frequency, format, channels);
}

}  // namespace engine::detail
