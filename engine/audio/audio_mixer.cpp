// Frame-by-frame driving of every AudioSource, and the listener settings they all share.
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/internal/mixer_core.h"

#include <algorithm>
#include <cassert>

namespace engine {

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device) : core_(std::make_shared<detail::MixerCore>()) {
  assert(device && "AudioMixer needs a device; openAudioDevice always gives one");
  core_->device = std::move(device);
}

AudioMixer::~AudioMixer() {
  for (AudioSource* source : core_->sources) source->stop();
}

std::unique_ptr<AudioSource> AudioMixer::createSource() {
  // The constructor is private so that every source is registered with a mixer.
  return std::unique_ptr<AudioSource>(new AudioSource(core_));
}

void AudioMixer::update(float realDeltaSeconds) {
  if (core_->paused || !(realDeltaSeconds > 0.0f)) return;
  for (AudioSource* source : core_->sources) source->advance(realDeltaSeconds);
}

void AudioMixer::setListenerVolume(float volume) {
  core_->listenerVolume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  for (AudioSource* source : core_->sources) source->syncVoices();
}

float AudioMixer::listenerVolume() const { return core_->listenerVolume; }

void AudioMixer::setPaused(bool paused) {
  if (core_->paused == paused) return;
  core_->paused = paused;
  for (AudioSource* source : core_->sources) source->syncVoices();
}

bool AudioMixer::paused() const { return core_->paused; }

AudioBackend AudioMixer::backend() const { return core_->device->backend(); }

}  // namespace engine
