#include "engine/input/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(ScreenTest, ASimulatedTopInsetCutsTheTopOffTheSafeAreaAtAnySize) {
  Screen::setSimulatedTopInset(48);
  Screen::setSize(540, 960);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 912}));
  Screen::setSize(1080, 1920);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1872}));
  // Inside the platform's own area; the deeper of the two wins.
  Screen::setSafeArea(Rect{0, 100, 1080, 1790});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 1772}));
  Screen::setSafeArea(Rect{0, 100, 1080, 1700});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 1700}));
  // An inset deeper than the area leaves nothing safe, never a negative height.
  Screen::setSimulatedTopInset(1900);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 0}));
  Screen::setSimulatedTopInset(0);
  Screen::setSafeArea(std::nullopt);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  Screen::setSize(540, 960);
}

TEST(ScreenTest, LinksAreRecordedWithoutABrowserAndGoToItWithOne) {
  Screen::clearRecordedUrls();
  EXPECT_TRUE(Screen::openUrl("https://example.com/privacy"));
  EXPECT_TRUE(Screen::openUrl("https://example.com/terms"));
  EXPECT_EQ(Screen::recordedUrls(),
            (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));

  std::string opened;
  Screen::setUrlOpener([&](const std::string& url) {
    opened = url;
    return false;
  });
  EXPECT_FALSE(Screen::openUrl("https://example.com/help"));  // the browser's own answer
  EXPECT_EQ(opened, "https://example.com/help");
  EXPECT_EQ(Screen::recordedUrls().size(), 2u);
  Screen::setUrlOpener({});
  Screen::clearRecordedUrls();
  EXPECT_TRUE(Screen::recordedUrls().empty());
}

}  // namespace
}  // namespace engine
