// The sound manager on the silent audio back-end: which source each play reaches under the player's
// switches, the single loop flag shared by both pipes, the eating and drinking cooldowns counted in
// real time, the music's volumes and delayed start, and the one-shots by name.
#include "core/GameController.h"
#include "core/UseProfile.h"
#include "engine/sound/sound.h"
#include "game/MusicManager.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Source = MusicManager::SourceAudio;
using SourceField = engine::Ref<engine::SoundSource> MusicManager::*;

class Sound : public ::testing::Test {
 protected:
  Sound() {
    // The hub only carries the profile here; its start-up is not under test, so it never wakes.
    GameController& hub = game.sleepingHub();
    hub.useProfile = &game.engine.createObject("UseProfile").addComponent<UseProfile>();
    profile = hub.useProfile.get();
    music = &MusicManager::CreateIn(game.engine.createObject("GameManager"));
  }
  ~Sound() override { GameController::Instance = nullptr; }

  engine::SoundSource& source(SourceField field) { return *(music->*field); }
  // Seconds of real time while game time stands still, as under an interstitial.
  void realSeconds(float seconds) {
    engine::Time::setTimeScale(0);
    game.frames(static_cast<int>(seconds * 60 + 0.5f));
  }
  int oneShotObjects() {
    int count = 0;
    game.engine.forEachLoadedObject([&](engine::GameObject& o) { count += o.name() == "One shot audio"; });
    return count;
  }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  engine::AudioSystem audio{game.engine, false};
  UseProfile* profile = nullptr;
  MusicManager* music = nullptr;
};

TEST_F(Sound, ReadyManagerHasSixSourcesAndSevenClips) {
  const SourceField fields[] = {&MusicManager::musicSource,    &MusicManager::effectSource,
                                &MusicManager::soundUISource,  &MusicManager::waterSource,
                                &MusicManager::soundEatSource, &MusicManager::soundDrinkSource};
  for (size_t i = 0; i < std::size(fields); ++i) {
    ASSERT_TRUE(music->*fields[i]) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE((music->*fields[i]).get(), (music->*fields[j]).get()) << i << " " << j;
  }
  for (const auto* clip : {&music->soundButton, &music->eating, &music->drinking, &music->icedrop, &music->toppingdrop,
                           &music->waterpour, &music->dropToCup})
    EXPECT_TRUE(*clip);
  EXPECT_EQ(music->waterpour->name(), "waterpour");
  EXPECT_TRUE(music->musicSource->loop());
  EXPECT_FLOAT_EQ(music->lowPitchRange, 0.95f);
  EXPECT_FLOAT_EQ(music->highPitchRange, 1.05f);
  EXPECT_FLOAT_EQ(music->delayTime, 0.5f);
  EXPECT_EQ(music->MasterVolume(), 0.f);
}

TEST_F(Sound, ATemplateCopyKeepsTheSceneSettingsAndStartsPlayingAfresh) {
  music->lowPitchRange = 0.5f;
  music->highPitchRange = 2;
  music->delayTime = 1.5f;
  music->timer = 3;
  music->clips[NameMusic::Do] = MusicData{.name = NameMusic::Do};
  music->PlayLoopSound(music->waterpour, Source::Water);
  music->PlaySingle(music->eating, Source::Eating);
  ASSERT_TRUE(music->IsLoopingSound());

  const MusicManager& copy = engine::instantiate(*music);
  EXPECT_FLOAT_EQ(copy.lowPitchRange, 0.5f);
  EXPECT_FLOAT_EQ(copy.highPitchRange, 2);
  EXPECT_FLOAT_EQ(copy.delayTime, 1.5f);
  EXPECT_FLOAT_EQ(copy.timer, 3);
  EXPECT_EQ(copy.clips.size(), music->clips.size());
  for (const auto clip :
       {&MusicManager::soundButton, &MusicManager::eating, &MusicManager::drinking, &MusicManager::icedrop,
        &MusicManager::toppingdrop, &MusicManager::waterpour, &MusicManager::dropToCup})
    EXPECT_EQ(copy.*clip, music->*clip);
  // The sources are the copy's own children.
  for (const SourceField field :
       {&MusicManager::musicSource, &MusicManager::effectSource, &MusicManager::soundUISource,
        &MusicManager::waterSource, &MusicManager::soundEatSource, &MusicManager::soundDrinkSource}) {
    ASSERT_TRUE(copy.*field);
    EXPECT_NE((copy.*field).get(), (music->*field).get());
  }
  EXPECT_FALSE(copy.IsLoopingSound());
  EXPECT_FLOAT_EQ(copy.EatingCooldown(), 0.5f);
  EXPECT_FALSE(copy.CurrentMusic());
}

TEST_F(Sound, PlaySingleReachesItsSourceOnlyWhileItsSwitchIsOn) {
  struct Case {
    Source target;
    SourceField field;  // null: nothing plays
    bool musicSwitch;   // ruled by the music switch rather than the sound switch
  };
  const Case cases[] = {
      {Source::Music, &MusicManager::musicSource, true},
      {Source::Effect, &MusicManager::effectSource, false},
      {Source::UI, &MusicManager::soundUISource, false},
      {Source::Water, nullptr, false},
      {Source::Eating, &MusicManager::soundEatSource, false},
      {Source::Drinking, &MusicManager::soundDrinkSource, false},
  };
  realSeconds(0.6f);  // past the eating and drinking cooldowns of a new manager
  for (const Case& c : cases) {
    for (bool on : {false, true}) {
      const std::string label = std::to_string(static_cast<int>(c.target)) + (on ? " on" : " off");
      // The other switch stays on: only the source's own switch may silence it.
      profile->SetOnSound(c.musicSwitch || on);
      profile->SetOnMusic(!c.musicSwitch || on);
      music->StopMusic();
      for (SourceField f : {&MusicManager::effectSource, &MusicManager::soundUISource, &MusicManager::waterSource,
                            &MusicManager::soundEatSource, &MusicManager::soundDrinkSource}) {
        source(f).stop();
        source(f).setLoop(true);
      }
      music->PlaySingle(music->dropToCup, c.target);
      music->PlaySingle(nullptr, c.target);  // ignored
      for (SourceField f :
           {&MusicManager::musicSource, &MusicManager::effectSource, &MusicManager::soundUISource,
            &MusicManager::waterSource, &MusicManager::soundEatSource, &MusicManager::soundDrinkSource}) {
        const bool expected = on && f == c.field;
        EXPECT_EQ(source(f).isPlaying(), expected) << label;
        if (!expected) continue;
        EXPECT_EQ(source(f).clip(), music->dropToCup) << label;
        EXPECT_EQ(source(f).loop(), f == &MusicManager::musicSource) << label;  // music keeps its own setting
      }
      realSeconds(1.f);  // lets the eating and drinking cooldowns run out again
    }
  }
}

TEST_F(Sound, LoopStartsOnceWhateverTheSourceAndTheSwitches) {
  struct Case {
    Source target;
    SourceField field;  // null: no loop on that source
  };
  const Case cases[] = {
      {Source::Music, &MusicManager::musicSource},
      {Source::Effect, &MusicManager::effectSource},
      {Source::UI, &MusicManager::soundUISource},
      {Source::Water, &MusicManager::waterSource},
      {Source::Eating, nullptr},
      {Source::Drinking, nullptr},
  };
  for (const Case& c : cases) {
    const int label = static_cast<int>(c.target);
    music->SetSoundVolume(0.3f);
    music->waterSource->setVolume(0.3f);
    music->PlayLoopSound(nullptr, c.target);  // ignored: the flag stays clear
    EXPECT_FALSE(music->IsLoopingSound()) << label;
    music->PlayLoopSound(music->waterpour, c.target);
    EXPECT_TRUE(music->IsLoopingSound()) << label;
    if (c.field) {
      EXPECT_TRUE(source(c.field).isPlaying()) << label;
      EXPECT_TRUE(source(c.field).loop()) << label;
      EXPECT_EQ(source(c.field).clip(), music->waterpour) << label;
    }
    // The effect and water loops ask for volumes above full, which the source holds at 1.
    EXPECT_FLOAT_EQ(music->EffectSourceVolume(), c.target == Source::Effect ? 1.f : 0.3f) << label;
    EXPECT_FLOAT_EQ(music->waterSource->volume(), c.target == Source::Water ? 1.f : 0.3f) << label;
    music->StopSoundLoop(nullptr, c.target);  // ignored: the loop goes on
    EXPECT_TRUE(music->IsLoopingSound()) << label;
    music->StopSoundLoop(music->waterpour, c.target);
    EXPECT_FALSE(music->IsLoopingSound()) << label;
    if (c.field) {
      EXPECT_FALSE(source(c.field).isPlaying()) << label;
    }
  }
}

TEST_F(Sound, LoopFlagIsSetWithSoundOffAndClearedByTheNextStop) {
  profile->SetOnSound(false);
  music->PlayLoopSound(music->waterpour, Source::Water);
  EXPECT_TRUE(music->IsLoopingSound());
  EXPECT_FALSE(music->waterSource->isPlaying());
  profile->SetOnSound(true);
  music->PlayLoopSound(music->waterpour, Source::Water);  // the flag holds it back
  EXPECT_FALSE(music->waterSource->isPlaying());
  music->StopSoundLoop(music->waterpour, Source::Water);
  EXPECT_FALSE(music->IsLoopingSound());
  music->PlayLoopSound(music->waterpour, Source::Water);
  EXPECT_TRUE(music->waterSource->isPlaying());
  // Sound switched off while pouring: the stop clears the flag and leaves the source alone.
  profile->SetOnSound(false);
  music->StopSoundLoop(music->waterpour, Source::Water);
  EXPECT_FALSE(music->IsLoopingSound());
  EXPECT_TRUE(music->waterSource->isPlaying());
}

TEST_F(Sound, OnePipesStopEndsTheLoopUntilTheOtherPipesNextTick) {
  auto tick = [&] { music->PlayLoopSound(music->waterpour, Source::Water); };
  auto stop = [&] { music->StopSoundLoop(music->waterpour, Source::Water); };
  tick();  // left pipe
  game.frames(1);
  tick();  // right pipe, then each pipe every frame
  tick();
  game.frames(30);
  EXPECT_TRUE(music->waterSource->isPlaying());
  EXPECT_GT(music->waterSource->time(), 0.4f);  // one loop running on, never restarted by the ticks
  stop();                                       // the left pipe's control is released
  EXPECT_FALSE(music->waterSource->isPlaying());
  EXPECT_FALSE(music->IsLoopingSound());
  tick();  // the right pipe pours on
  EXPECT_TRUE(music->waterSource->isPlaying());
  EXPECT_TRUE(music->IsLoopingSound());
}

TEST_F(Sound, EatingAndDrinkingWaitForTheirCooldownInRealTime) {
  struct Case {
    Source target;
    MusicManager::Clip MusicManager::*clip;
    SourceField field;
  };
  const Case cases[] = {{Source::Eating, &MusicManager::eating, &MusicManager::soundEatSource},
                        {Source::Drinking, &MusicManager::drinking, &MusicManager::soundDrinkSource}};
  // A new manager stays quiet for its first half second.
  for (const Case& c : cases) music->PlaySingle(music->*c.clip, c.target);
  realSeconds(0.45f);
  for (const Case& c : cases) {
    music->PlaySingle(music->*c.clip, c.target);
    EXPECT_FALSE(source(c.field).isPlaying()) << static_cast<int>(c.target);
  }
  realSeconds(0.1f);
  for (const Case& c : cases) {
    const int label = static_cast<int>(c.target);
    const float length = (music->*c.clip)->lengthSeconds();
    ASSERT_GT(length, 0.2f) << label;
    music->PlaySingle(music->*c.clip, c.target);
    EXPECT_TRUE(source(c.field).isPlaying()) << label;
    realSeconds(0.1f);
    music->PlaySingle(music->*c.clip, c.target);  // dropped: the first goes on unrestarted
    EXPECT_NEAR(source(c.field).time(), 0.1f, 0.01f) << label;
    realSeconds(length - 0.1f - 0.05f);
    source(c.field).stop();
    music->PlaySingle(music->*c.clip, c.target);
    EXPECT_FALSE(source(c.field).isPlaying()) << label;
    realSeconds(0.1f);  // the clip's length has passed since the first play
    music->PlaySingle(music->*c.clip, c.target);
    EXPECT_TRUE(source(c.field).isPlaying()) << label;
  }
  EXPECT_EQ(game.engine.time().time, 0.0);
}

TEST_F(Sound, PlayMusicRaisesTheVolumeAndStartsAfterTheDelay) {
  music->Init();
  EXPECT_FLOAT_EQ(music->MusicSourceVolume(), 0.4f);
  EXPECT_FLOAT_EQ(music->EffectSourceVolume(), 1.f);
  const auto bed = audio.clip("music");
  music->PlayMusic(bed);
  EXPECT_FLOAT_EQ(music->MusicSourceVolume(), 1.f);
  EXPECT_EQ(music->CurrentMusic(), bed);
  EXPECT_FALSE(music->IsMusicPlaying());
  realSeconds(0.45f);
  EXPECT_FALSE(music->IsMusicPlaying());
  realSeconds(0.1f);  // the delay runs in real time, like the sound itself
  EXPECT_TRUE(music->IsMusicPlaying());

  // The current clip again changes nothing at all: no volume update, no restart.
  music->SetMusicVolume(0.7f);
  const float playedFor = music->musicSource->time();
  music->PlayMusic(bed);
  music->PlayMusic(nullptr);
  EXPECT_FLOAT_EQ(music->MusicSourceVolume(), 0.7f);
  EXPECT_TRUE(music->IsMusicPlaying());
  EXPECT_FLOAT_EQ(music->musicSource->time(), playedFor);

  // Music switched off: a new clip is put in place at volume 0.
  profile->SetOnMusic(false);
  const auto other = audio.clip("waterpour");
  music->PlayMusic(other);
  EXPECT_FLOAT_EQ(music->MusicSourceVolume(), 0.f);
  EXPECT_FALSE(music->IsMusicPlaying());
  EXPECT_EQ(music->musicSource->clip(), other);
}

TEST_F(Sound, AStopOrANewClipReplacesAMusicStartStillWaiting) {
  music->PlayMusic(audio.clip("music"));
  realSeconds(0.3f);
  music->StopMusic();
  realSeconds(1.f);
  EXPECT_FALSE(music->IsMusicPlaying());

  music->PlayMusic(audio.clip("waterpour"));
  realSeconds(0.3f);
  music->PlayMusic(audio.clip("music"));
  realSeconds(0.3f);  // the first start would fall here
  EXPECT_FALSE(music->IsMusicPlaying());
  realSeconds(0.25f);
  EXPECT_TRUE(music->IsMusicPlaying());
  EXPECT_EQ(music->musicSource->clip(), audio.clip("music"));
}

TEST_F(Sound, OneShotByNamePlaysOncePerFrameOnASourceThatGoesWithTheClip) {
  music->clips[NameMusic::Do] = MusicData{.name = NameMusic::Do, .audioClip = music->soundButton};
  game.frames(1);  // game time 0 lies within the spacing of the initial last-play time
  music->PlayOneShot(NameMusic::Do);
  music->PlayOneShot(NameMusic::Do);
  music->PlayOneShot(NameMusic::Re);  // no entry
  EXPECT_EQ(oneShotObjects(), 1);
  EXPECT_TRUE(music->effectSource->isPlaying());
  EXPECT_EQ(music->effectSource->clip(), music->soundButton);
  game.frames(1);
  music->PlayOneShot(NameMusic::Do);
  EXPECT_EQ(oneShotObjects(), 2);
  game.frames(static_cast<int>(music->soundButton->lengthSeconds() * 60) + 3);
  EXPECT_EQ(oneShotObjects(), 0);

  profile->SetOnSound(false);
  music->effectSource->stop();
  music->PlayOneShot(NameMusic::Do);
  EXPECT_EQ(oneShotObjects(), 0);
  EXPECT_FALSE(music->effectSource->isPlaying());
}

}  // namespace
