#include "engine/input/screen.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ScreenTest, TheSafeAreaIsTheWholeScreenUnlessOneIsSet) {
  Screen::setSize(1080, 1920);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  Screen::setSafeArea(Rect{0, 100, 1080, 1700});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 1700}));
  Screen::setSafeArea(std::nullopt);
  Screen::setSize(540, 960);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

TEST(ScreenTest, LinksGoToTheOpenerAndFailWithAWarningWithoutOne) {
  {
    log::Capture capture;
    EXPECT_FALSE(Screen::openUrl("https://example.com/privacy"));
    EXPECT_TRUE(capture.contains("no browser", log::Level::Warning));
  }
  std::string opened;
  Screen::setUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(Screen::openUrl("https://example.com/privacy"));
  EXPECT_EQ(opened, "https://example.com/privacy");
  Screen::setUrlOpener({});
}

}  // namespace
}  // namespace engine
