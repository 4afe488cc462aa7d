// The game's sounds: each as long as its use needs, audible without clipping, the loops seamless,
// the same samples every time.
#include "content/art/sounds.h"
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::AudioClip;
using engine::ClipLibrary;

// One library for the whole file: making its clips is the synthesis being tested.
const ClipLibrary& library() {
  // The sounds must be defined before the library is constructed, and the static runs both steps
  // once, on the first call.
  static const ClipLibrary shared = [] {
    content::art::defineSounds();
    return ClipLibrary();
  }();
  return shared;
}

// Both bounds are inclusive.
struct ClipCase {
  const char* name;
  float minSeconds;
  float maxSeconds;
};

float peakOf(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

// The squares are summed in double, so that small ones aren't lost to rounding as the total grows
// over a long clip.
float rmsOf(const AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples()) sum += double{s} * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.frameCount())));
}

TEST(GameSounds, EveryClipHasItsLengthAndIsAudibleWithoutClipping) {
  const ClipCase cases[] = {
      {"soundButton", 0.05f, 0.1f}, {"dropToCup", 0.05f, 0.3f}, {"icedrop", 0.1f, 0.6f},
      {"toppingdrop", 0.1f, 0.5f},  {"eating", 0.25f, 0.35f},   {"drinking", 0.4f, 0.6f},
      {"waterpour", 1.9f, 2.1f},    {"music", 4.0f, 20.0f},     {"reward", 0.7f, 0.9f},
  };
  library();  // defines the game's sounds
  // A sound added without a row above fails here, so none goes unmeasured.
  EXPECT_EQ(ClipLibrary::names().size(), std::size(cases));
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = library().clip(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
    EXPECT_GT(peakOf(*clip), 0.3f);
    EXPECT_LT(peakOf(*clip), 1.0f);
    EXPECT_GT(rmsOf(*clip), 0.01f);
    // std::max keeps the old peak when compared with NaN, so peakOf can pass over such a sample;
    // this check looks at each one.
    EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(), [](float s) { return std::isfinite(s); }));
  }
}

// When a clip loops, its last sample is followed by its first. That jump may be at most three
// times the clip's average step between neighbours: with an average of 0.01, up to 0.03.
TEST(GameSounds, LoopsJoinWithoutAClick) {
  for (const char* name : {"waterpour", "music"}) {
    SCOPED_TRACE(name);
    const auto samples = library().clip(name)->samples();
    double stepSum = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) stepSum += std::abs(samples[i] - samples[i - 1]);
    const double typicalStep = stepSum / static_cast<double>(samples.size() - 1);
    EXPECT_LE(std::abs(samples.front() - samples.back()), 3 * typicalStep);
  }
}

// The first call makes sure the sounds are defined before the second library is built.
TEST(GameSounds, SynthesisIsTheSameEveryTime) {
  library();
  const ClipLibrary again;
  for (const std::string& name : ClipLibrary::names()) {
    SCOPED_TRACE(name);
    const auto a = library().clip(name)->samples();
    const auto b = again.clip(name)->samples();
    // Passing both end iterators makes a difference in length fail too, and the samples must match
    // exactly, with no tolerance.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

}  // namespace
