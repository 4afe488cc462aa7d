/*
 * Checks playback state, timing and volume of sources driven by a mixer, without any sound. Time
 * moves only when a test calls the mixer's update, so each expected position can be worked out
 * from the steps and the pitch. The fixture tests use the null back-end and look at the source's
 * own state. The device tests at the end hand the mixer a recording device instead and read from
 * its map what reached each voice.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_mixer.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// The cast drops any fraction of a frame, so a length may come out a fraction of a frame short.
// Every sample is the same, as only the length matters here.
std::shared_ptr<const AudioClip> clipOfSeconds(const char* name, float seconds) {
  return std::make_shared<const AudioClip>(
      name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

// Null back-end: silent, but every state and time must behave as with sound.
class AudioSourceTest : public ::testing::Test {
 protected:
  // Declared before the source, because members are initialised in order and the source is made by
  // the mixer. Destruction runs in reverse, so the source goes first.
  AudioMixer mixer{openAudioDevice(false)};
  std::unique_ptr<AudioSource> source = mixer.createSource();
  std::shared_ptr<const AudioClip> oneSecond = clipOfSeconds("one", 1.0f);
};

// At pitch 2 an update of 0.2 s moves 0.4 s through the clip. After the restart, two updates of
// 0.3 s cover 1.2 s, past the 1 s clip, so it ends and its time returns to 0.
TEST_F(AudioSourceTest, PlaybackAdvancesAtPitchAndEndsAtTheClipsEnd) {
  source->setClip(oneSecond);
  EXPECT_FLOAT_EQ(source->lengthSeconds(), 1.0f);
  EXPECT_FALSE(source->isPlaying());
  source->setPitch(2.0f);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  mixer.update(0.2f);
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
  source->play();  // restarts
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  mixer.update(0.3f);
  mixer.update(0.3f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // One more update shows that a finished clip stays finished.
  mixer.update(0.3f);
  EXPECT_FALSE(source->isPlaying());
}

// Two updates of 0.75 s make 1.5 s, which wraps to 0.5 s. With looping off, another 0.6 s would
// reach 1.1 s, so the clip ends.
TEST_F(AudioSourceTest, LoopWrapsAndCanBeSwitchedOffWhilePlaying) {
  source->setClip(oneSecond);
  source->setLoop(true);
  source->play();
  mixer.update(0.75f);
  mixer.update(0.75f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  source->setLoop(false);
  mixer.update(0.6f);
  EXPECT_FALSE(source->isPlaying());
}

// Only the two updates of 0.25 s count towards the final 0.5 s; the two of 0.5 s fall within a
// pause, one of the source and one of the mixer.
TEST_F(AudioSourceTest, PauseHoldsTimeAndStopRewinds) {
  source->setClip(oneSecond);
  source->play();
  mixer.update(0.25f);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  mixer.update(0.5f);
  EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
  source->unPause();
  mixer.setPaused(true);  // application pause freezes everything too
  mixer.update(0.5f);
  mixer.setPaused(false);
  mixer.update(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->unPause();  // not paused: nothing to continue
  EXPECT_FALSE(source->isPlaying());
}

// Each value goes to both volume and pitch. NaN has to land on the lower limit, which a clamp made
// of plain comparisons may miss, since every ordered comparison with NaN is false.
TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
  const struct {
    float set, volume, pitch;
  } cases[] = {
      {0.5f, 0.5f, 0.5f},
      {-1.0f, 0.0f, AudioSource::kMinPitch},
      {7.0f, 1.0f, AudioSource::kMaxPitch},
      {0.0f, 0.0f, AudioSource::kMinPitch},
      {NAN, 0.0f, AudioSource::kMinPitch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    source->setVolume(c.set);
    source->setPitch(c.set);
    EXPECT_FLOAT_EQ(source->volume(), c.volume);
    EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
  }
  mixer.setListenerVolume(3.0f);
  EXPECT_FLOAT_EQ(mixer.listenerVolume(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  source->setClip(oneSecond);
  source->setLoop(true);
  source->play();
  const auto short0 = clipOfSeconds("short", 0.1f);
  source->playOneShot(short0);
  source->playOneShot(clipOfSeconds("longer", 0.3f), 0.5f);
  EXPECT_EQ(source->activeOneShots(), 2);
  EXPECT_EQ(source->clip(), oneSecond);
  // After 0.2 s the 0.1 s shot is over and the 0.3 s one still sounds; the next 0.2 s ends that
  // too, while the looping clip plays on.
  mixer.update(0.2f);
  EXPECT_EQ(source->activeOneShots(), 1);
  EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
  mixer.update(0.2f);
  EXPECT_EQ(source->activeOneShots(), 0);
  EXPECT_TRUE(source->isPlaying());

  auto idle = mixer.createSource();
  idle->playOneShot(short0);
  EXPECT_EQ(idle->clip(), nullptr);
  EXPECT_FALSE(idle->isPlaying());  // one-shots are not the source's clip
  EXPECT_EQ(idle->activeOneShots(), 1);
}

// The capture has to exist before the calls, so that it sees the warnings they log.
TEST_F(AudioSourceTest, NothingToPlayWarnsAndStaysIdle) {
  log::Capture capture;
  source->play();
  source->playOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->activeOneShots(), 0);
  EXPECT_TRUE(capture.contains("no clip is set", log::Level::Warning));
  EXPECT_TRUE(capture.contains("clip is null", log::Level::Warning));
}

// Records what sources ask of a device, to check the calls a real back-end would get.
class RecordingDevice final : public AudioDevice {
 public:
  // The last state asked for on one voice. Stopping sets a flag and keeps the entry, so a test can
  // still read it afterwards.
  struct Voice {
    float volume = 0;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
  };
  // A reference to the test's own map, since the mixer owns the device. The map must outlive the
  // mixer, so tests declare it first.
  std::map<std::uint64_t, Voice>& voices;

  explicit RecordingDevice(std::map<std::uint64_t, Voice>& record) : voices(record) {}
  AudioBackend backend() const override { return AudioBackend::Null; }
  AudioVoice start(const std::shared_ptr<const AudioClip>&, float, bool loop, float volume) override {
    // Entries are never erased, so ids run 1, 2, 3 in the order of the starts. Tests rely on this
    // to find the clip and the shot.
    const std::uint64_t id = voices.size() + 1;
    voices[id] = Voice{volume, loop, false, false};
    return AudioVoice{id};
  }
  void setVolume(AudioVoice voice, float volume) override {
    // An id that was never started makes at() throw, which fails the test instead of adding an
    // entry.
    if (voice.valid()) voices.at(voice.id).volume = volume;
  }
  void setPaused(AudioVoice voice, bool paused) override {
    if (voice.valid()) voices.at(voice.id).paused = paused;
  }
  void stop(AudioVoice voice) override {
    if (voice.valid()) voices.at(voice.id).stopped = true;
  }
};

// Volumes multiply: the clip gets 0.8 * 0.5 = 0.4, and the shot its own scale of 0.5 on top, 0.2.
TEST(AudioSourceDevice, VolumeMuteAndPausesReachTheVoices) {
  std::map<std::uint64_t, RecordingDevice::Voice> voices;
  AudioMixer mixer(std::make_unique<RecordingDevice>(voices));
  auto source = mixer.createSource();
  source->setClip(clipOfSeconds("one", 1.0f));
  source->setLoop(true);
  source->setVolume(0.8f);
  mixer.setListenerVolume(0.5f);
  source->play();
  source->playOneShot(clipOfSeconds("shot", 0.5f), 0.5f);
  ASSERT_EQ(voices.size(), 2u);
  // References into a std::map stay valid when entries are added, so these show each later change.
  RecordingDevice::Voice& clip = voices.at(1);
  RecordingDevice::Voice& shot = voices.at(2);
  EXPECT_TRUE(clip.loop);
  EXPECT_FLOAT_EQ(clip.volume, 0.4f);
  EXPECT_FLOAT_EQ(shot.volume, 0.2f);

  source->setMute(true);
  EXPECT_FLOAT_EQ(clip.volume, 0.0f);
  EXPECT_FLOAT_EQ(shot.volume, 0.0f);
  source->setMute(false);

  source->pause();
  // The shot was not paused by the source, so this pause alone reaches it, and lifting it frees
  // the shot but not the clip.
  mixer.setPaused(true);
  EXPECT_TRUE(clip.paused);
  EXPECT_TRUE(shot.paused);
  mixer.setPaused(false);  // the source's own pause outlasts the application pause
  EXPECT_TRUE(clip.paused);
  EXPECT_FALSE(shot.paused);
  EXPECT_FLOAT_EQ(shot.volume, 0.2f);
  source->unPause();
  EXPECT_FALSE(clip.paused);
  EXPECT_FLOAT_EQ(clip.volume, 0.4f);

  source->setLoop(false);  // the device would repeat the sound by itself, so the source ends it
  // No update ran before this one, so the clip goes from 0 to exactly its 1 s length and must
  // count as ended.
  mixer.update(1.0f);
  EXPECT_TRUE(clip.stopped);
}

TEST(AudioSourceDevice, DestroyingASourceStopsItsSounds) {
  std::map<std::uint64_t, RecordingDevice::Voice> voices;
  AudioMixer mixer(std::make_unique<RecordingDevice>(voices));
  auto source = mixer.createSource();
  source->setClip(clipOfSeconds("one", 1.0f));
  source->play();
  source->playOneShot(clipOfSeconds("shot", 0.5f));
  // The mixer is still alive here, so the stops must come from the source's destruction.
  source.reset();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices.at(1).stopped);
  EXPECT_TRUE(voices.at(2).stopped);
}

// The source is declared outside the block and the mixer inside, so the mixer is destroyed first.
// The calls after the block then run on a source without a mixer.
TEST(AudioSourceDevice, SourceOutlivingItsMixerGoesQuietSafely) {
  std::unique_ptr<AudioSource> source;
  {
    AudioMixer mixer(openAudioDevice(false));
    source = mixer.createSource();
    source->setClip(clipOfSeconds("one", 1.0f));
    source->play();
  }
  EXPECT_FALSE(source->isPlaying());
  source->play();
  source->setVolume(0.5f);
  source->stop();
}

}  // namespace
}  // namespace engine
