// The software mixer the sound device plays through: what each voice adds to the output frames.
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Samples 0.1, 0.2, ... 0.n: every output frame shows which clip frame (or blend of two) it came from.
std::shared_ptr<const AudioClip> ramp(int frames) {
  std::vector<float> samples;
  for (int i = 1; i <= frames; ++i) samples.push_back(0.1f * static_cast<float>(i));
  return std::make_shared<const AudioClip>("ramp", std::move(samples));
}

// The left channel of the next `frames` frames, after checking the right one matches it.
std::vector<float> mixLeft(VoiceMixer& mixer, int frames) {
  std::vector<float> stereo(static_cast<size_t>(frames) * 2, 9.0f);
  mixer.mix(stereo);
  std::vector<float> left;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    EXPECT_FLOAT_EQ(stereo[i], stereo[i + 1]) << "frame " << i / 2;
    left.push_back(stereo[i]);
  }
  return left;
}

void expectFrames(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "frame " << i;
}

TEST(VoiceMixer, PitchVolumeAndLoopShapeTheOutput) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    float volume;
    std::vector<float> frames;  // the first 6 output frames of a 4-frame ramp
    int busyAfter;
  };
  const Case cases[] = {
      {"once, then silence", 1, false, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}, 0},
      {"half volume", 1, false, 0.5f, {0.05f, 0.1f, 0.15f, 0.2f, 0, 0}, 0},
      {"volume above 1 is full", 1, false, 7, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}, 0},
      {"looping wraps round", 1, true, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}, 1},
      {"double pitch skips frames", 2, false, 1, {0.1f, 0.3f, 0, 0, 0, 0}, 0},
      {"half pitch blends neighbours", 0.5f, false, 1, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}, 1},
      {"a looping blend reaches back to the start", 1.5f, true, 1, {0.1f, 0.25f, 0.4f, 0.15f, 0.3f, 0.25f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceMixer mixer;
    ASSERT_TRUE(mixer.start(ramp(4), c.pitch, c.loop, c.volume).valid());
    expectFrames(mixLeft(mixer, 6), c.frames);
    EXPECT_EQ(mixer.busyVoices(), c.busyAfter);
  }
}

TEST(VoiceMixer, PauseHoldsAVoiceWhereItIsAndStopFreesIt) {
  VoiceMixer mixer;
  const AudioVoice held = mixer.start(ramp(6), 1, false, 1);
  const AudioVoice other = mixer.start(ramp(6), 1, true, 0.5f);
  expectFrames(mixLeft(mixer, 2), {0.15f, 0.3f});
  mixer.setPaused(held, true);
  expectFrames(mixLeft(mixer, 2), {0.15f, 0.2f});
  mixer.setPaused(held, false);
  mixer.setVolume(other, 0);
  expectFrames(mixLeft(mixer, 2), {0.3f, 0.4f});  // held goes on from its third frame
  mixer.stop(held);
  mixer.setVolume(other, 1);
  expectFrames(mixLeft(mixer, 1), {0.1f});  // other's seventh frame: the loop's first
  EXPECT_EQ(mixer.busyVoices(), 1);
}

TEST(VoiceMixer, BusyVoicesRefuseNewSoundsAndOldHandlesGoStale) {
  VoiceMixer mixer;
  std::vector<AudioVoice> voices;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) voices.push_back(mixer.start(ramp(2), 1, true, 0));
  mixer.setPaused(voices[0], true);  // paused still holds its voice
  EXPECT_FALSE(mixer.start(ramp(2), 1, false, 1).valid());

  mixer.stop(voices[3]);
  const AudioVoice reused = mixer.start(ramp(2), 1, false, 1);
  ASSERT_TRUE(reused.valid());
  EXPECT_NE(reused, voices[3]);
  mixer.setVolume(voices[3], 1);  // the stale handle must not reach the sound now in its place
  mixer.stop(voices[3]);
  expectFrames(mixLeft(mixer, 1), {0.1f});
}

TEST(VoiceMixer, ASumPastFullScaleIsClamped) {
  VoiceMixer mixer;
  const auto loud = std::make_shared<const AudioClip>("loud", std::vector<float>{0.9f, -0.9f});
  for (int i = 0; i < 3; ++i) mixer.start(loud, 1, false, 1);
  expectFrames(mixLeft(mixer, 3), {1.0f, -1.0f, 0});
}

}  // namespace
}  // namespace engine
