// The one place the game plays sound: six sources (music, effect, UI, water, eating, drinking) and
// the game's clips. Every play asks the player's sound and music switches at the moment of the call,
// so switching sound off stops new sounds at once; the profile's setters push the new volumes here.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/datetime/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "engine/sound/sound.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>

// Keys of MusicManager::clips.
enum class NameMusic : int32_t { None = 0, Do = 1, Re = 2, Mi = 3, Fa = 4, Son = 5 };

// One named clip of MusicManager::clips; only audioClip is played.
struct MusicData {
  NameMusic name = NameMusic::None;
  float spaceDelayTime = 0;
  bool isActiving = false;
  std::shared_ptr<const engine::AudioClip> audioClip;
};

class MusicManager : public engine::Behaviour<MusicManager> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  enum class SourceAudio : int32_t { Music = 0, Effect = 1, UI = 2, Water = 3, Eating = 4, Drinking = 5 };

  // Seconds of game time two PlayOneShot(name) plays must lie apart.
  static constexpr float kOneShotSpacing = 0.01f;

  // A ready manager as a child "MusicManager" of parent: its six sources on children of its own
  // (music looping, all at volume 1) and its seven clips from the running audio system (none, with a
  // warning, when no audio system runs). The parent owns it; it lives as long as the parent.
  static MusicManager& CreateIn(engine::GameObject& parent);

  MusicManager() = default;
  // A template copy takes the scene settings; its playing state (cooldowns, loop flag, current music) starts fresh.
  MusicManager(const MusicManager&) = default;

  // 1 while the player's music switch is on, else 0; asked of the hub's profile on every call (no
  // profile: on, the switch's default).
  float MusicVolume() const;
  // 1 while the player's sound switch is on, else 0; likewise.
  float SoundVolume() const;
  // The float stored under MASTER_KEY, 0 when absent. Nothing stores it.
  float MasterVolume() const;
  // Does nothing: the master volume is never stored.
  void SetMasterVolume(float volume);

  // Null clips are ignored. Eating and Drinking play only after their cooldown (the length of the
  // manager's own eating or drinking clip) has run out; a play inside it is dropped. Water plays nothing.
  void PlaySingle(const Clip& clip, SourceAudio source);
  // Starts a loop on Music, Effect, UI or Water, once: a further call does nothing until
  // StopSoundLoop, whether or not the first one could play (sound off, no loop on that source).
  void PlayLoopSound(const Clip& clip, SourceAudio source);
  // Ends the started loop; with the switch off it only clears the loop flag. One flag serves every
  // source, so any stop ends the loop for all callers.
  void StopSoundLoop(const Clip& clip, SourceAudio source);
  // Effect (sound on) or Music (music on): the clip once on top of what that source plays.
  void PlayOneShot(const Clip& clip, SourceAudio source);
  // The named clip on the effect source and once more at the world origin on a source of its own
  // that goes when the clip ends; skipped within kOneShotSpacing of game time after the previous one.
  void PlayOneShot(NameMusic name);
  // Sound on: the given source at that volume plays the clip.
  void PlayOneShot(const Clip& clip, engine::SoundSource& source, float volume);
  // A new clip becomes the music: both volumes follow the switches (music at 1), and it starts
  // delayTime seconds of real time later. The current clip, or none, changes nothing.
  void PlayMusic(const Clip& clip);
  // One of clips at random becomes the music as PlayMusic does, leaving the volumes alone.
  void RandomizeMusic(std::span<const Clip> clips);
  // One of clips (at least one) on the effect source at a random pitch, whatever the sound switch.
  void RandomizeSfx(std::span<const Clip> clips);
  // Music at 0.4 when music is on, else 0; effects at 1 when sound is on, else 0. Called once by
  // the game manager before its first frame.
  void Init();
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void PlayBtnClick();    // the click on the UI source, sound on
  void PlayClickSound();  // the same, for the template's popups
  void PlayBtnClaim();    // the click on the effect source, sound on
  void PauseBGMusic();
  void PauseMusic();
  void ResumeBGMusic();
  void UnPauseMusic();
  void StopMusic();
  bool IsMusicPlaying() const;
  // Does nothing; kept for the template's callers.
  void ClipDelayHandle();

  // Volumes of the music and effect sources, 0 to 1 (0 without the source).
  float MusicSourceVolume() const;
  float EffectSourceVolume() const;
  // The playing state, for the scene's checks.
  bool IsLoopingSound() const { return playing_.value.isLoopingSound; }
  float EatingCooldown() const { return playing_.value._eatingCooldown; }
  float DrinkingCooldown() const { return playing_.value._dringkingCooldown; }
  const Clip& CurrentMusic() const { return playing_.value._currentMusic; }

  // Runs the cooldowns down in real time, so they end while an ad holds game time still.
  void update() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(effectSource);
    v(waterSource);
    v(musicSource);
    v(soundUISource);
    v(soundEatSource);
    v(soundDrinkSource);
  }

  float timer = 0;                       // never used
  std::map<NameMusic, MusicData> clips;  // for PlayOneShot(name); set by the scene
  // Set by the scene; children of the manager or components of its own object.
  engine::Ref<engine::SoundSource> effectSource;
  engine::Ref<engine::SoundSource> waterSource;  // the pouring loop
  engine::Ref<engine::SoundSource> musicSource;
  engine::Ref<engine::SoundSource> soundUISource;  // button clicks
  engine::Ref<engine::SoundSource> soundEatSource;
  engine::Ref<engine::SoundSource> soundDrinkSource;
  float lowPitchRange = 0.95f;  // pitch bounds of RandomizeSfx
  float highPitchRange = 1.05f;
  float delayTime = 0.5f;                                  // seconds of real time before new music starts
  static constexpr const char* MASTER_KEY = "MASTER_KEY";  // preferences key of MasterVolume
  static constexpr const char* MUSIC_KEY = "MUSIC_KEY";    // unused
  static constexpr const char* SOUND_KEY = "SOUND_KEY";    // unused
  static constexpr float MIN_VALUE = -80.0f;               // unused
  static constexpr float MAX_VALUE = 0.0f;                 // unused

  // Set by the scene.
  Clip soundButton;
  Clip eating;       // a topping leaves the screen while the phone is tilted
  Clip drinking;     // a drop leaves the screen while the phone is tilted
  Clip icedrop;      // an ice cube first reaches the liquid
  Clip toppingdrop;  // a candy first reaches the liquid
  Clip waterpour;    // loop while a pipe pours
  Clip dropToCup;    // an ice cube hits the cup fast

 private:
  // Plays the given clip on source unless the cooldown runs; the cooldown restarts at ownClip's length.
  void PlayAfterCooldown(const Clip& clip, float& cooldown, const Clip& ownClip,
                         const engine::Ref<engine::SoundSource>& source, const char* field);
  // The source, or null with a logged error naming the missing field.
  engine::SoundSource* Source(const engine::Ref<engine::SoundSource>& source, const char* field) const;
  // Stops the music source, puts clip on it and starts it after delayTime.
  void StartMusicAfterDelay(const Clip& clip);
  // A direct play or stop of the music source replaces a delayed start still waiting.
  void CancelDelayedMusic();
  engine::Routine PlayMusicAfter(float seconds);
  engine::Routine DestroyWhenSilent(engine::Ref<engine::SoundSource> source);

  struct PlayingState {
    // Real seconds before the next eating or drinking sound may start; may end slightly below 0.
    float _eatingCooldown = 0.5f;
    float _dringkingCooldown = 0.5f;
    Clip _currentMusic;  // last started by PlayMusic or RandomizeMusic
    bool isLoopingSound = false;
    float timmeMusic = 0;                                     // game seconds of the last PlayOneShot(name)
    engine::DateTime oldTime = engine::DateTime::minValue();  // never read
    engine::RoutineHandle delayedMusic_;                      // the music start still waiting, if any
  };
  engine::Transient<PlayingState> playing_;
};
