// Playback state of one source, kept here rather than asked of the device, and mirrored to the
// device's voices whenever it changes.
#include "engine/audio/audio_source.h"

#include "engine/audio/internal/mixer_core.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(std::weak_ptr<detail::MixerCore> core) : core_(std::move(core)) {
  if (auto shared = core_.lock()) shared->sources.push_back(this);
}

AudioSource::~AudioSource() {
  stop();
  if (auto core = core_.lock()) std::erase(core->sources, this);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  stopMainVoice();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  syncVoices();
}

void AudioSource::setPitch(float pitch) { pitch_ = pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch; }

void AudioSource::setMute(bool muted) {
  mute_ = muted;
  syncVoices();
}

void AudioSource::play() {
  if (!clip_) {
    log::warn("AudioSource::play: no clip is set, so nothing plays; call setClip first");
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  voicePitch_ = pitch_;
  startMainVoice();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    log::warn("AudioSource::playOneShot: the clip is null (unknown name?); nothing plays");
    return;
  }
  OneShot shot{std::move(clip), {}, pitch_, std::max(volumeScale, 0.0f), 0.0f};
  if (auto core = core_.lock()) {
    shot.voice = core->device->start(shot.clip, shot.pitch, false, voiceVolume(*core, shot.volumeScale, false));
    if (core->paused) core->device->setPaused(shot.voice, true);
  }
  oneShots_.push_back(std::move(shot));
}

void AudioSource::stop() {
  stopMainVoice();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  if (auto core = core_.lock()) {
    for (const OneShot& shot : oneShots_) core->device->stop(shot.voice);
  }
  oneShots_.clear();
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  syncVoices();
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  syncVoices();
}

void AudioSource::advance(float realDeltaSeconds) {
  if (playing_ && !paused_) {
    time_ += realDeltaSeconds * voicePitch_;
    const float length = clip_->lengthSeconds();
    if (time_ >= length) {
      if (loop_) {
        time_ = std::fmod(time_, length);
        // A sound started before looping was switched on has ended on the device by now.
        if (!voiceLoops_) startMainVoice();
      } else {
        // A sound started as a loop would go on repeating on the device.
        if (voiceLoops_) stopMainVoice();
        voice_ = {};
        playing_ = false;
        time_ = 0;
      }
    }
  }
  // One-shots end on the device by themselves; only the bookkeeping goes.
  std::erase_if(oneShots_, [realDeltaSeconds](OneShot& shot) {
    shot.time += realDeltaSeconds * shot.pitch;
    return shot.time >= shot.clip->lengthSeconds();
  });
}

float AudioSource::voiceVolume(const detail::MixerCore& core, float scale, bool held) const {
  // A held (paused) voice is also silenced, so that a sound started during the application pause
  // stays silent in the moment before the device pauses it.
  if (mute_ || held || core.paused) return 0.0f;
  return std::min(volume_ * scale * core.listenerVolume, 1.0f);
}

void AudioSource::syncVoices() {
  auto core = core_.lock();
  if (!core) return;
  AudioDevice& device = *core->device;
  const bool mainHeld = paused_ || core->paused;
  device.setVolume(voice_, voiceVolume(*core, 1.0f, mainHeld));
  device.setPaused(voice_, mainHeld);
  for (const OneShot& shot : oneShots_) {
    device.setVolume(shot.voice, voiceVolume(*core, shot.volumeScale, core->paused));
    device.setPaused(shot.voice, core->paused);
  }
}

void AudioSource::startMainVoice() {
  stopMainVoice();
  voiceLoops_ = loop_;
  auto core = core_.lock();
  if (!core) return;
  const bool held = paused_ || core->paused;
  voice_ = core->device->start(clip_, voicePitch_, voiceLoops_, voiceVolume(*core, 1.0f, held));
  if (held) core->device->setPaused(voice_, true);
}

void AudioSource::stopMainVoice() {
  if (auto core = core_.lock()) core->device->stop(voice_);
  voice_ = {};
}

}  // namespace engine
