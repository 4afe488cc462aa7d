#include "engine/audio/clip_library.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

TEST(ClipLibrary, AClipIsMadeFromItsRecipeOnItsFirstRequestOnly) {
  int made = 0;
  ClipLibrary::define("Test/Beep", [&made] {
    ++made;
    return std::vector<float>(AudioClip::kSampleRate / 10, 0.25f);
  });
  const ClipLibrary library;
  EXPECT_EQ(made, 0);
  const auto beep = library.clip("Test/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "Test/Beep");
  EXPECT_FLOAT_EQ(beep->lengthSeconds(), 0.1f);
  EXPECT_EQ(library.clip("Test/Beep"), beep);
  EXPECT_EQ(made, 1);
  const auto names = ClipLibrary::names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Test/Beep"), names.end());
}

TEST(ClipLibrary, UnknownNameGivesNullAndAnErrorNamingTheKnownOnes) {
  ClipLibrary::define("Test/Known", [] { return std::vector<float>(10, 0.f); });
  const ClipLibrary library;
  log::Capture capture;
  EXPECT_EQ(library.clip("test/known"), nullptr);  // names are case-sensitive
  EXPECT_TRUE(capture.contains("no clip named 'test/known'", log::Level::Error)) << capture.text();
  EXPECT_TRUE(capture.contains("Test/Known", log::Level::Error)) << capture.text();
}

}  // namespace
}  // namespace engine
