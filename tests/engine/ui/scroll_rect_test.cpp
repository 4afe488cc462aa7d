#include "engine/ui/scroll_rect.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// A 400x800 viewport at (100, 560) with three 400-wide pages side by side, a 200x200 button
// centred on each: page i's button spans x 200 + 400 i to 400 + 400 i, y 860 to 1060.
class Pages : public UiTest {
 protected:
  Pages() {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& viewport = box("levels", canvas, {100, 560, 400, 800});
    scroll = &viewport.addComponent<ScrollRect>();
    GameObject& content = box("content", viewport, {0, 0, 1200, 800}, false);
    content.addComponent<HorizontalLayoutGroup>();
    scroll->content = content.getComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) {
      GameObject& page = box("page" + std::to_string(i), content, {0, 0, 400, 800});
      button("play" + std::to_string(i), page, {100, 300, 200, 200});
    }
    scroll->onPageChanged.addListener([this](int page) { pages.push_back(page); });
    frame();
  }

  void settle() {
    for (int i = 0; i < 60; ++i) frame();
  }
  float contentX() const { return scroll->content->anchoredPosition().x; }
  struct Leg {
    float toX;
    int frames;  // the finger moves evenly to toX over this many frames
  };
  // Down at fromX, the legs one after the other, a rest of that many frames, and up.
  void stroke(float fromX, const std::vector<Leg>& legs, int restFrames = 0) {
    down(1, {fromX, 960});
    frame();
    float x = fromX;
    for (const Leg& leg : legs) {
      const float start = x;
      for (int i = 1; i <= leg.frames; ++i) {
        x = start + (leg.toX - start) * static_cast<float>(i) / static_cast<float>(leg.frames);
        moveTo(1, {x, 960});
        frame();
      }
    }
    for (int i = 0; i < restFrames; ++i) frame();
    up(1, {x, 960});
    frame();
  }
  void swipe(float fromX, float toX, int frames = 1, int restFrames = 0) { stroke(fromX, {{toX, frames}}, restFrames); }

  ScrollRect* scroll = nullptr;
  std::vector<int> pages;
};

TEST_F(Pages, ASwipeThatRestsBeforeLiftingSnapsToTheNearestPage) {
  EXPECT_EQ(scroll->pageCount(), 3);
  swipe(450, 150, 1, 10);  // 300 left: page 1's centre is nearer the viewport's
  EXPECT_EQ(scroll->currentPage(), 1);
  settle();
  EXPECT_NEAR(contentX(), -400, 0.01f);
  swipe(150, 300, 1, 10);  // 150 right: still nearest to page 1
  settle();
  EXPECT_NEAR(contentX(), -400, 0.01f);
  EXPECT_EQ(pages, (std::vector<int>{1}));
}

// 12 frames are a fifth of a second: 100 units in them is a quarter page at 1.25 viewports a second.
TEST_F(Pages, AQuickFlickTurnsOnePageTheWayItPoints) {
  struct Case {
    const char* what;
    int startPage;
    float fromX;
    std::vector<Leg> legs;
    int restFrames;
    int page;
  };
  const std::vector<Case> cases{
      {"a quarter page left in 0.2 s", 0, 300, {{200, 12}}, 0, 1},
      {"and back", 1, 200, {{300, 12}}, 0, 0},
      {"the same quarter page over a second", 0, 300, {{200, 60}}, 0, 0},
      {"quick, but resting before lifting", 0, 300, {{200, 12}}, 10, 0},
      {"past the last page", 2, 300, {{200, 12}}, 0, 2},
      // Where the nearest page would be another one.
      {"0.7 page left slowly, then a flick back", 1, 400, {{120, 60}, {180, 3}}, 0, 1},
      {"1.2 pages left slowly, then a flick on", 0, 500, {{20, 60}, {-20, 3}}, 0, 2},
  };
  for (const Case& c : cases) {
    scroll->setPage(c.startPage, false);
    frame();
    stroke(c.fromX, c.legs, c.restFrames);
    EXPECT_EQ(scroll->currentPage(), c.page) << c.what;
    settle();
    EXPECT_NEAR(contentX(), -400.f * static_cast<float>(c.page), 0.01f) << c.what;
  }
}

TEST_F(Pages, SwipingFromAButtonReleasesItWithoutAClickButASmallWobbleStillClicks) {
  down(1, {300, 960});
  frame();
  moveTo(1, {290, 960});  // under the drag threshold
  frame();
  up(1, {290, 960});
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play0:press", "play0:release", "play0:click"}));

  down(1, {300, 960});
  frame();
  moveTo(1, {200, 960});  // the button moves along under the finger
  frame();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play0:press", "play0:release"}));  // the drag took over
  for (int i = 0; i < 10; ++i) frame();  // resting before lifting: no flick
  up(1, {200, 960});
  frame();
  EXPECT_TRUE(takeEvents().empty());  // no click, though the finger is over the button
  settle();
  EXPECT_EQ(scroll->currentPage(), 0);

  swipe(300, 0);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play0:press", "play0:release"}));
  settle();
  EXPECT_EQ(scroll->currentPage(), 1);
  tap({300, 960});  // page 1's button has slid under the finger
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"play1:press", "play1:release", "play1:click"}));
}

TEST_F(Pages, SetPageJumpsOrGlidesAndClamps) {
  scroll->setPage(2, false);
  frame();
  EXPECT_NEAR(contentX(), -800, 0.01f);
  scroll->setPage(0);
  frame();
  EXPECT_GT(contentX(), -800);
  EXPECT_LT(contentX(), 0);
  settle();
  EXPECT_NEAR(contentX(), 0, 0.01f);
  scroll->setPage(9);
  EXPECT_EQ(scroll->currentPage(), 2);
  EXPECT_EQ(pages, (std::vector<int>{2, 0, 2}));
}

TEST_F(Pages, TheViewportClipsDrawingAndHits) {
  // page 1's button lies on screen at x 600..800, but outside the viewport.
  EXPECT_EQ(hitAt({700, 960}), "");
  EXPECT_EQ(hitAt({300, 960}), "play0");

  RecordingPainter painter;
  ui.draw(painter);
  const std::vector<PaintCall>& calls = painter.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, PaintCall::Fill);  // the viewport's own image is not clipped
  ASSERT_EQ(calls[1].kind, PaintCall::Clip);
  ASSERT_TRUE(calls[1].clip.has_value());
  EXPECT_TRUE(near(*calls[1].clip, {50, 280, 200, 400}));
  EXPECT_EQ(calls.back().kind, PaintCall::Clip);
  EXPECT_FALSE(calls.back().clip.has_value());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const PaintCall& c) { return c.kind == PaintCall::Clip; }), 2);
}

}  // namespace
}  // namespace engine::testing
