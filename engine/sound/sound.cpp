/*
 * Connects game objects to the audio mixer. The most recently constructed AudioSystem is the
 * current one, and its endUpdate() advances the mixer. A SoundSource keeps its settings in its own
 * fields and asks the current system for a real source only when it first plays; from then on each
 * setter updates both.
 */
#include "engine/sound/sound.h"

#include "engine/log/log.h"
#include "engine/tasks/task_pool.h"

#include <algorithm>

namespace engine {
namespace {

AudioSystem* g_current = nullptr;

}  // namespace

AudioSystem::AudioSystem(Engine& engine, bool allowHardware) : engine_(engine), mixer_(openAudioDevice(allowHardware)) {
  g_current = this;
  engine_.addSystem(*this);
}

AudioSystem::~AudioSystem() {
  engine_.removeSystem(*this);
  // Clears the pointer only if it still names this system, so destroying an older one leaves a
  // newer one current.
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::current() { return g_current; }

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
  auto clip = clips_.clip(name);
  if (clip && mixer_.backend() != AudioBackend::Null)
    TaskPool::shared().run([clip] { clip->samples(); }, "making the sound " + clip->name());
  return clip;
}

void AudioSystem::endUpdate() { mixer_.update(engine_.time().unscaledDeltaTime); }

AudioSource* SoundSource::source() {
  if (!source_.value) {
    AudioSystem* system = AudioSystem::current();
    if (!system) {
      log::warn("\"{}\" cannot play: no audio system is running", gameObject().name());
      return nullptr;
    }
    // A new source knows none of the settings made so far, so all five are copied over; a setting
    // added later needs a line here too.
    source_.value = system->mixer().createSource();
    source_.value->setClip(clip_);
    source_.value->setLoop(loop_);
    source_.value->setVolume(volume_);
    source_.value->setPitch(pitch_);
    source_.value->setMute(mute_);
  }
  return source_.value.get();
}

void SoundSource::setClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (source_.value) source_.value->setClip(clip_);
}

void SoundSource::setLoop(bool loop) {
  loop_ = loop;
  if (source_.value) source_.value->setLoop(loop);
}

void SoundSource::setVolume(float volume) {
  // The clamped value is stored and passed on, so volume() agrees with the source.
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (source_.value) source_.value->setVolume(volume_);
}

void SoundSource::setPitch(float pitch) {
  pitch_ = pitch;
  if (source_.value) source_.value->setPitch(pitch);
}

void SoundSource::setMute(bool mute) {
  mute_ = mute;
  if (source_.value) source_.value->setMute(mute);
}

void SoundSource::play() {
  // Without an audio system source() returns null and the call does nothing beyond the logged
  // warning.
  if (AudioSource* s = source()) s->play();
}

void SoundSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (AudioSource* s = source()) s->playOneShot(std::move(clip), volumeScale);
}

void SoundSource::stop() {
  // Uses source_ directly, since there is no point in creating a source just to stop it.
  if (source_.value) source_.value->stop();
}

void SoundSource::pause() {
  if (source_.value) source_.value->pause();
}

void SoundSource::unPause() {
  if (source_.value) source_.value->unPause();
}

}  // namespace engine
