/*
 * Creates a Platform on an Engine in three ways and runs frames through it: headless on request,
 * headless as a fallback, and windowed on SDL's dummy driver. The driver comes from an environment
 * variable, which has to be set before Platform::create and is unset again so that later tests do
 * not inherit it. Screen is reached through static calls, so its size and link list are state
 * shared between tests.
 */
#include "engine/platform/platform.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.f;

TEST(Platform, HeadlessDrawsEveryFrameAndTakesScreenshots) {
  Engine engine;
  engine.createObject("camera").addComponent<Camera>();
  auto platform = Platform::create(engine, {.headless = true, .width = 54, .height = 96});
  EXPECT_TRUE(platform->headless());
  EXPECT_EQ(platform->eventPump(), nullptr);
  EXPECT_EQ(Screen::width(), 54);
  engine.frame(kFrame);
  // The process id keeps test runs going on side by side from writing to the same file.
  const auto path =
      std::filesystem::temp_directory_path() / ("vondrake-platform-" + std::to_string(::getpid()) + ".png");
  std::string error;
  EXPECT_TRUE(platform->screenshot(path, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
  // Gone with the platform: the engine's frames no longer reach its systems.
  platform.reset();
  engine.frame(kFrame);
}

TEST(Platform, WithoutADisplayItFallsBackToHeadlessWithAWarning) {
  log::Capture capture;
  ::setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  Engine engine;
  auto platform = Platform::create(engine, {.headless = false, .width = 54, .height = 96});
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(platform->headless());
  EXPECT_EQ(platform->eventPump(), nullptr);
  EXPECT_TRUE(capture.contains("running headless", log::Level::Warning));
  engine.frame(kFrame);
}

TEST(Platform, WindowedRunsPumpEventsAndOpenLinksThroughSdl) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine;
  {
    // The inner block ends the platform's life before the link checks, while the engine lives on.
    auto platform = Platform::create(engine, {.headless = false, .width = 90, .height = 160});
    ASSERT_FALSE(platform->headless());
    ASSERT_NE(platform->eventPump(), nullptr);
    EXPECT_EQ(Screen::height(), 160);
    engine.frame(kFrame);
  }
  ::unsetenv("SDL_VIDEODRIVER");
  // The platform took its link opener away with it: links are recorded again.
  Screen::clearRecordedUrls();
  // With no opener installed the call still succeeds, and the link goes into the recorded list.
  EXPECT_TRUE(Screen::openUrl("https://example.com"));
  EXPECT_EQ(Screen::recordedUrls(), std::vector<std::string>{"https://example.com"});
  Screen::clearRecordedUrls();
}

}  // namespace
}  // namespace engine
