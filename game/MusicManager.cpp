/*
 * Plays the game's music and sounds through separate sources for music, effects, interface, water,
 * eating and drinking. The play methods first consult the player's music or sound switch, then
 * look up their source and start the clip on it. Background music starts after a delay held as a
 * routine, so code that takes over or stops the music source has to cancel that routine first.
 * Loops share a single flag, while eating and drinking have cooldowns that update counts down.
 */
#include "game/MusicManager.h"

#include "core/GameController.h"
#include "core/UseProfile.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <cassert>
#include <cmath>

namespace {

// The player's switches live in the hub's profile; without one they are at their default, on.
const UseProfile* Profile() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->useProfile.get() : nullptr;
}

engine::SoundSource& AddSource(engine::GameObject& parent, const char* name) {
  return engine::GameObject::create(name, &parent).addComponent<engine::SoundSource>();
}

}  // namespace

// Builds the manager with one child object per source, so a clip set on one channel does not
// replace the clip of another. The sources are made before the audio system is looked up; without
// that system the manager is still returned, with its clips left empty.
MusicManager& MusicManager::CreateIn(engine::GameObject& parent) {
  auto& object = engine::GameObject::create("MusicManager", &parent);
  auto& manager = object.addComponent<MusicManager>();
  manager.musicSource = &AddSource(object, "MusicSource");
  manager.musicSource->setLoop(true);  // background music repeats
  manager.effectSource = &AddSource(object, "EffectSource");
  manager.soundUISource = &AddSource(object, "UISource");
  manager.waterSource = &AddSource(object, "WaterSource");
  manager.soundEatSource = &AddSource(object, "EatSource");
  manager.soundDrinkSource = &AddSource(object, "DrinkSource");
  const engine::AudioSystem* audio = engine::AudioSystem::current();
  if (!audio) {
    engine::log::warn("\"{}\" gets no clips and stays silent: no audio system runs; create it before the first scene",
                      object.path());
    return manager;
  }
  manager.soundButton = audio->clip("soundButton");
  manager.eating = audio->clip("eating");
  manager.drinking = audio->clip("drinking");
  manager.icedrop = audio->clip("icedrop");
  manager.toppingdrop = audio->clip("toppingdrop");
  manager.waterpour = audio->clip("waterpour");
  manager.dropToCup = audio->clip("dropToCup");
  return manager;
}

// The switch as a factor, exactly 1 or 0, which is why callers can compare it with 0 directly.
float MusicManager::MusicVolume() const {
  const UseProfile* profile = Profile();
  return !profile || profile->OnMusic() ? 1.f : 0.f;
}

float MusicManager::SoundVolume() const {
  const UseProfile* profile = Profile();
  return !profile || profile->OnSound() ? 1.f : 0.f;
}

float MusicManager::MasterVolume() const { return engine::Engine::current().prefs().getFloat(MASTER_KEY, 0); }

void MusicManager::SetMasterVolume(float /*volume*/) {}

// Looks up a source for use and logs an error naming the field when it is gone. Callers must
// handle null by skipping the sound. Most call it after the volume test, so a muted game does not
// log missing sources.
engine::SoundSource* MusicManager::Source(const engine::Ref<engine::SoundSource>& source, const char* field) const {
  engine::SoundSource* found = source.get();
  if (!found)
    engine::log::error(
        "The sound manager \"{}\" has no {} (or it was destroyed); that sound is skipped until the "
        "scene sets one",
        name(), field);
  return found;
}

// Replaces whatever clip the chosen source holds. Music leaves the source's loop setting alone,
// while effect and interface sounds turn it off, since PlayLoopSound may have left it on. Water
// has no single-shot form here, and eating and drinking go through their cooldowns.
void MusicManager::PlaySingle(const Clip& clip, SourceAudio source) {
  if (!clip) return;
  switch (source) {
    case SourceAudio::Music:
      if (MusicVolume() == 0) return;
      if (engine::SoundSource* s = Source(musicSource, "musicSource")) {
        // A delayed start still pending would otherwise call play again later and disturb the clip
        // set here.
        CancelDelayedMusic();
        s->setClip(clip);
        s->play();
      }
      return;
    case SourceAudio::Effect:
    case SourceAudio::UI: {
      if (SoundVolume() == 0) return;
      engine::SoundSource* s =
          source == SourceAudio::Effect ? Source(effectSource, "effectSource") : Source(soundUISource, "soundUISource");
      if (!s) return;
      s->setClip(clip);
      s->play();
      s->setLoop(false);
      return;
    }
    case SourceAudio::Water: return;
    case SourceAudio::Eating:
      PlayAfterCooldown(clip, playing_.value._eatingCooldown, eating, soundEatSource, "soundEatSource");
      return;
    case SourceAudio::Drinking:
      PlayAfterCooldown(clip, playing_.value._dringkingCooldown, drinking, soundDrinkSource, "soundDrinkSource");
      return;
  }
}

// Drops the request while the cooldown runs, so quick repeats do not restart the sound. The
// cooldown is the length of ownClip, the manager's clip for that action, not of the clip passed
// in: with an ownClip of 2 seconds, a request 1.5 seconds later is ignored. Without an ownClip it
// is 0 and the next request passes.
void MusicManager::PlayAfterCooldown(const Clip& clip, float& cooldown, const Clip& ownClip,
                                     const engine::Ref<engine::SoundSource>& source, const char* field) {
  if (SoundVolume() == 0 || cooldown > 0) return;
  cooldown = ownClip ? ownClip->lengthSeconds() : 0.f;
  if (engine::SoundSource* s = Source(source, field)) {
    s->setClip(clip);
    s->play();
    s->setLoop(false);
  }
}

// One flag covers all channels, so while a loop is marked as running a request for another is
// ignored, whatever its source. StopSoundLoop has to clear the flag before the next loop can
// start.
void MusicManager::PlayLoopSound(const Clip& clip, SourceAudio source) {
  if (!clip || playing_.value.isLoopingSound) return;
  playing_.value.isLoopingSound = true;
  engine::SoundSource* s = nullptr;
  switch (source) {
    case SourceAudio::Music:
      // The source is looked up inside the condition, so with music off the lookup is skipped and
      // s stays null.
      if (MusicVolume() == 0 || !(s = Source(musicSource, "musicSource"))) return;
      CancelDelayedMusic();
      s->setClip(clip);
      s->play();
      s->setLoop(true);
      return;
    case SourceAudio::Effect:
    case SourceAudio::Water:
      if (SoundVolume() == 0) return;
      s = source == SourceAudio::Effect ? Source(effectSource, "effectSource") : Source(waterSource, "waterSource");
      if (!s) return;
      // Above full volume (60 and 100 as the loop levels were set): the source clamps them to 1.
      s->setVolume(source == SourceAudio::Effect ? 60.f : 100.f);
      s->setLoop(true);
      s->setClip(clip);
      s->play();
      return;
    case SourceAudio::UI:
      if (SoundVolume() == 0 || !(s = Source(soundUISource, "soundUISource"))) return;
      s->setClip(clip);
      s->play();
      s->setLoop(true);
      return;
    case SourceAudio::Eating:
    case SourceAudio::Drinking: return;
  }
}

// Source decides what is stopped; clip is only tested for being set and is not compared with the
// one playing. Callers must therefore pass the same source they gave to PlayLoopSound.
void MusicManager::StopSoundLoop(const Clip& clip, SourceAudio source) {
  if (!clip || !playing_.value.isLoopingSound) return;
  playing_.value.isLoopingSound = false;
  switch (source) {
    case SourceAudio::Music:
      if (MusicVolume() == 0) return;
      if (engine::SoundSource* s = Source(musicSource, "musicSource")) {
        // Stopping alone would not be enough: a pending delayed start would bring the music back.
        CancelDelayedMusic();
        s->stop();
      }
      return;
    case SourceAudio::Effect:
      if (SoundVolume() != 0)
        if (engine::SoundSource* s = Source(effectSource, "effectSource")) s->stop();
      return;
    case SourceAudio::UI:
      if (SoundVolume() != 0)
        if (engine::SoundSource* s = Source(soundUISource, "soundUISource")) s->stop();
      return;
    case SourceAudio::Water:
      if (SoundVolume() != 0)
        if (engine::SoundSource* s = Source(waterSource, "waterSource")) s->stop();
      return;
    case SourceAudio::Eating:
    case SourceAudio::Drinking: return;
  }
}

// Handles only the effect and music sources; for the others the call does nothing.
void MusicManager::PlayOneShot(const Clip& clip, SourceAudio source) {
  if (!clip) return;
  if (source == SourceAudio::Effect) {
    if (SoundVolume() == 0) return;
    if (engine::SoundSource* s = Source(effectSource, "effectSource")) {
      s->playOneShot(clip);
      s->setLoop(false);
    }
  } else if (source == SourceAudio::Music) {
    if (MusicVolume() == 0) return;
    if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->playOneShot(clip);
  }
}

// Plays a clip from the clips table by name. The spacing is shared by all names: after one has
// played, any other within kOneShotSpacing is dropped too. An unknown name is ignored quietly,
// while an entry without a clip is logged.
void MusicManager::PlayOneShot(NameMusic name) {
  if (SoundVolume() == 0) return;
  const auto entry = clips.find(name);
  if (entry == clips.end()) return;
  const float now = static_cast<float>(engine::Time::time());
  if (std::abs(now - playing_.value.timmeMusic) < kOneShotSpacing) return;
  const Clip& clip = entry->second.audioClip;
  if (!clip) {
    engine::log::error(
        "The sound manager \"{}\" has an entry {} in clips without a clip; it plays nothing until "
        "the scene gives it one",
        this->name(), static_cast<int>(name));
    return;
  }
  if (engine::SoundSource* s = Source(effectSource, "effectSource")) {
    s->setClip(clip);
    s->play();
  }
  // A source of its own at the world origin, in the active scene, gone once the clip has played out.
  auto& holder = engine::GameObject::create("One shot audio");
  auto& once = holder.addComponent<engine::SoundSource>();
  once.setClip(clip);
  once.setVolume(1);
  once.play();
  startRoutine(DestroyWhenSilent(&once));
  // Recorded only on this path, so a call that returned early does not hold back the next one.
  playing_.value.timmeMusic = now;
}

// The source may be destroyed during the wait, for instance along with its scene. The Ref then
// reads empty, which ends the wait, and the second check avoids touching the lost object.
engine::Routine MusicManager::DestroyWhenSilent(engine::Ref<engine::SoundSource> source) {
  co_await engine::waitUntil([source] { return !source || !source->isPlaying(); });
  if (source) engine::destroy(source->gameObject());
}

void MusicManager::PlayOneShot(const Clip& clip, engine::SoundSource& source, float volume) {
  if (SoundVolume() == 0) return;
  source.setVolume(volume);
  source.setClip(clip);
  source.play();
}

// Asking for the clip already remembered as current changes nothing, so the music is not
// restarted. For a new clip the music and effect volumes are first brought in line with the
// player's switches.
void MusicManager::PlayMusic(const Clip& clip) {
  if (!clip || clip == playing_.value._currentMusic) return;
  if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->setVolume(MusicVolume());
  if (engine::SoundSource* s = Source(effectSource, "effectSource")) s->setVolume(SoundVolume());
  playing_.value._currentMusic = clip;
  StartMusicAfterDelay(clip);
}

// May draw the clip that is already current, in which case the music simply goes on. Unlike
// PlayMusic it leaves the volumes as they are.
void MusicManager::RandomizeMusic(std::span<const Clip> list) {
  if (list.empty()) {
    engine::log::error("The sound manager \"{}\" was given no music to choose from; the music stays as it is", name());
    return;
  }
  const Clip& clip = list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
  if (!clip || clip == playing_.value._currentMusic) return;
  playing_.value._currentMusic = clip;
  StartMusicAfterDelay(clip);
}

// Silences the old music at once and puts the new clip on the source before the wait.
// PlayMusicAfter carries no clip of its own and starts whatever the source holds by then, so only
// one such routine may be pending; hence the cancel before a new one is stored.
void MusicManager::StartMusicAfterDelay(const Clip& clip) {
  engine::SoundSource* s = Source(musicSource, "musicSource");
  if (!s) return;
  CancelDelayedMusic();
  s->stop();
  s->setClip(clip);
  playing_.value.delayedMusic_ = startRoutine(PlayMusicAfter(delayTime));
}

// Waits in real time, so the music also starts while the time scale is 0.
engine::Routine MusicManager::PlayMusicAfter(float seconds) {
  co_await engine::waitRealSeconds(seconds);
  // Cleared as soon as the wait is over, so a later CancelDelayedMusic does not try to stop a
  // routine that has already done its work.
  playing_.value.delayedMusic_ = {};
  if (engine::SoundSource* s = musicSource.get()) s->play();
}

void MusicManager::CancelDelayedMusic() {
  if (!playing_.value.delayedMusic_) return;
  stopRoutine(playing_.value.delayedMusic_);
  playing_.value.delayedMusic_ = {};
}

// The list must not be empty: builds with assertions stop on that, others return without a sound.
// Clip and pitch are drawn separately, so even a list of one clip varies in pitch.
void MusicManager::RandomizeSfx(std::span<const Clip> list) {
  assert(!list.empty() && "RandomizeSfx needs at least one clip");
  if (list.empty()) return;
  const Clip& clip = list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
  const float pitch = engine::Random::range(lowPitchRange, highPitchRange);
  if (engine::SoundSource* s = Source(effectSource, "effectSource")) {
    s->setPitch(pitch);
    s->setClip(clip);
    s->play();
  }
}

void MusicManager::Init() {
  // MusicVolume gives 1 or 0; with music on the source is set to 0.4, while effects below get the
  // full 1.
  SetMusicVolume(MusicVolume() != 0 ? 0.4f : 0.f);
  SetSoundVolume(SoundVolume());
}

void MusicManager::SetMusicVolume(float volume) {
  if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->setVolume(volume);
}

void MusicManager::SetSoundVolume(float volume) {
  if (engine::SoundSource* s = Source(effectSource, "effectSource")) s->setVolume(volume);
}

void MusicManager::PlayBtnClick() {
  if (SoundVolume() != 0) PlaySingle(soundButton, SourceAudio::UI);
}

void MusicManager::PlayClickSound() { PlaySingle(soundButton, SourceAudio::UI); }

// Uses the effect source, so it does not cut off a click playing on the interface source.
void MusicManager::PlayBtnClaim() {
  if (SoundVolume() != 0) PlaySingle(soundButton, SourceAudio::Effect);
}

void MusicManager::PauseBGMusic() { PauseMusic(); }

void MusicManager::PauseMusic() {
  if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->pause();
}

void MusicManager::ResumeBGMusic() { UnPauseMusic(); }

void MusicManager::UnPauseMusic() {
  if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->unPause();
}

// The pending start is cancelled first; otherwise music requested just before would begin after
// this call.
void MusicManager::StopMusic() {
  CancelDelayedMusic();
  if (engine::SoundSource* s = Source(musicSource, "musicSource")) s->stop();
}

// Reads false during the delay before new music, because StartMusicAfterDelay has stopped the
// source by then.
bool MusicManager::IsMusicPlaying() const {
  const engine::SoundSource* s = Source(musicSource, "musicSource");
  return s && s->isPlaying();
}

void MusicManager::ClipDelayHandle() {}

// Reads the source directly instead of through Source, so a missing one gives 0 without logging an
// error.
float MusicManager::MusicSourceVolume() const {
  const engine::SoundSource* s = musicSource.get();
  return s ? s->volume() : 0.f;
}

float MusicManager::EffectSourceVolume() const {
  const engine::SoundSource* s = effectSource.get();
  return s ? s->volume() : 0.f;
}

// Counts in unscaled time, so the cooldowns also run out while the game is paused by its time
// scale. The last step may end slightly below 0, which PlayAfterCooldown treats as ready.
void MusicManager::update() {
  const float elapsed = engine::Time::unscaledDeltaTime();
  if (playing_.value._eatingCooldown > 0) playing_.value._eatingCooldown -= elapsed;
  if (playing_.value._dringkingCooldown > 0) playing_.value._dringkingCooldown -= elapsed;
}
