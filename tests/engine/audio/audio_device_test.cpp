#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(AudioDevice, HeadlessRunsGetTheNullBackend) {
  const auto device = openAudioDevice(false);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->backend(), AudioBackend::Null);
}

// SDL's dummy driver may or may not open here; either way a device comes back and plays through
// the same code (with SDL: the device lock around every change, the audio thread mixing the voices).
TEST(AudioDevice, HardwareRequestAlwaysGivesAWorkingDevice) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);     // never make a noise on a developer's speakers
  for (int round = 0; round < 2; ++round) {  // a second open after a close must work as well
    AudioMixer mixer(openAudioDevice(true));
    auto clip = std::make_shared<const AudioClip>("tone", std::vector<float>(4410, 0.25f));
    auto source = mixer.createSource();
    source->setClip(clip);
    source->setLoop(true);
    source->play();
    source->setPitch(1.5f);
    source->playOneShot(clip);
    source->playOneShot(clip);
    source->pause();
    mixer.update(0.05f);
    source->unPause();
    mixer.update(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->activeOneShots(), 0);
  }
  if (saved) {
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace engine
