#include "engine/audio/clip_library.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Handing out a clip costs nothing: its length is known from the definition, and the recipe runs
// once, when something first reads the samples (a sounding device playing it).
TEST(ClipLibrary, AClipIsMadeFromItsRecipeWhenItsSamplesAreFirstRead) {
  int made = 0;
  ClipLibrary::define("Test/Beep", 0.1, [&made](size_t frames) {
    ++made;
    return std::vector<float>(frames, 0.25f);
  });
  const ClipLibrary library;
  const auto beep = library.clip("Test/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "Test/Beep");
  EXPECT_FLOAT_EQ(beep->lengthSeconds(), 0.1f);
  EXPECT_EQ(beep->frameCount(), size_t{AudioClip::kSampleRate / 10});
  EXPECT_EQ(library.clip("Test/Beep"), beep);
  EXPECT_EQ(made, 0);
  ASSERT_EQ(beep->samples().size(), beep->frameCount());
  EXPECT_EQ(beep->samples()[0], 0.25f);
  EXPECT_EQ(made, 1);
  const auto names = ClipLibrary::names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Test/Beep"), names.end());
}

TEST(ClipLibrary, UnknownNameGivesNullAndAnErrorNamingTheKnownOnes) {
  ClipLibrary::define("Test/Known", 0.01, [](size_t frames) { return std::vector<float>(frames, 0.f); });
  const ClipLibrary library;
  log::Capture capture;
  EXPECT_EQ(library.clip("test/known"), nullptr);  // names are case-sensitive
  EXPECT_TRUE(capture.contains("no clip named 'test/known'", log::Level::Error)) << capture.text();
  EXPECT_TRUE(capture.contains("Test/Known", log::Level::Error)) << capture.text();
}

}  // namespace
}  // namespace engine
