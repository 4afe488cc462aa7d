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
  void swipe(float fromX, float toX, int id = 1) {
    down(id, {fromX, 960});
    frame();
    moveTo(id, {toX, 960});
    frame();
    up(id, {toX, 960});
    frame();
  }

  ScrollRect* scroll = nullptr;
  std::vector<int> pages;
};

TEST_F(Pages, ASwipeSnapsToTheNearestPage) {
  EXPECT_EQ(scroll->pageCount(), 3);
  swipe(450, 150);  // 300 left: page 1's centre is nearer the viewport's
  EXPECT_EQ(scroll->currentPage(), 1);
  settle();
  EXPECT_NEAR(contentX(), -400, 0.01f);
  swipe(150, 300);  // 150 right: still nearest to page 1
  settle();
  EXPECT_NEAR(contentX(), -400, 0.01f);
  EXPECT_EQ(pages, (std::vector<int>{1}));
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
