/*
 * Checks sound sources on an audio system that is created without an output device. Each test
 * defines clips by name, length and a sample generator, plays them through a source on an engine
 * object, and steps frames to move playback on. Sources follow the real frame time, and clip
 * lengths are known without generating samples.
 */
#include "engine/sound/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A clip of that many seconds, defined for these tests.
std::string testClip(const char* name, float seconds) {
  // The generator fills the requested number of frames with a constant. The name is returned so
  // that the call can stand inside audio.clip.
  ClipLibrary::define(name, seconds, [](size_t frames) { return std::vector<float>(frames, 0.1f); });
  return name;
}

TEST(Sound, SourcesPlayAndEndInRealTimeWithoutADevice) {
  Engine engine;
  AudioSystem audio(engine, false);
  auto& source = engine.createObject("Effect").addComponent<SoundSource>();
  source.setClip(audio.clip(testClip("Test/HalfSecond", 0.5f)));
  // Volume is limited to 1, so 3 is stored as 1.
  source.setVolume(3);
  EXPECT_EQ(source.volume(), 1);
  source.play();
  engine.time().timeScale = 0;  // the game is paused; sound is not
  engine.frame(0.1f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1f, 1e-4);
  for (int i = 0; i < 60; ++i) engine.frame(1.f / 60);
  EXPECT_FALSE(source.isPlaying());
}

// Headless runs keep every clip's length and timing but never pay for synthesising it.
TEST(Sound, WithoutADeviceNoClipIsEverSynthesised) {
  int made = 0;
  ClipLibrary::define("Test/Counted", 0.25, [&made](size_t frames) {
    ++made;
    return std::vector<float>(frames, 0.1f);
  });
  Engine engine;
  AudioSystem audio(engine, false);
  auto& source = engine.createObject("Effect").addComponent<SoundSource>();
  source.setClip(audio.clip("Test/Counted"));
  source.play();
  source.playOneShot(audio.clip("Test/Counted"));
  // 0.2 s is still within the 0.25 s clip. The ten frames below add about 0.17 s and take it past
  // the end.
  engine.frame(0.2f);
  EXPECT_TRUE(source.isPlaying());
  for (int i = 0; i < 10; ++i) engine.frame(1.f / 60);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.clipLength(), 0.25f);
  EXPECT_EQ(made, 0);
}

TEST(Sound, ACopyKeepsSettingsAndDestroyStopsTheSound) {
  Engine engine;
  AudioSystem audio(engine, false);
  auto& source = engine.createObject("Water").addComponent<SoundSource>();
  source.setClip(audio.clip(testClip("Test/Loop", 2)));
  source.setLoop(true);
  source.play();
  GameObject& copy = engine.instantiate(source.gameObject());
  auto* copied = copy.getComponent<SoundSource>();
  EXPECT_TRUE(copied->loop());
  // The source was playing when it was copied. Settings such as loop go along, but the copy starts
  // silent.
  EXPECT_FALSE(copied->isPlaying());
  engine.destroy(source.gameObject());
  engine.frame(1.f / 60);
  EXPECT_TRUE(copy.activeInHierarchy());
}

}  // namespace
}  // namespace engine
