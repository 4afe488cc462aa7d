/*
 * Lays out rows, columns and grids inside a panel and compares the children's resulting rects with
 * sums worked out by hand. Most tests build the panel and its children, set up the group, call
 * ui.layout() and read the rects back from the canvas's top left. The last one leaves out that
 * call and taps instead, to show that an ordinary frame does the layout itself.
 */
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class LayoutGroups : public UiTest {
 protected:
  // A child's rect in reference units from the canvas's top left, y down, like box() takes.
  static Rect fromTopLeft(const GameObject& o) {
    // canvasRect() has y up, so the distance from the top is measured to the upper edge: a rect
    // with yMax 1850 on the 1920-high canvas lies at 70.
    const Rect r = o.getComponent<RectTransform>()->canvasRect();
    return {r.x, 1920 - r.yMax(), r.width, r.height};
  }
  // Initialised after the UiTest base, whose makeCanvas() it calls, so every test starts with this
  // canvas in place.
  GameObject& canvas = makeCanvas("Canvas");
};

TEST_F(LayoutGroups, ARowSkipsInactiveAndIgnoredChildrenAndAlignsTheRest) {
  GameObject& panel = box("panel", canvas, {0, 0, 500, 200});
  auto& row = panel.addComponent<HorizontalLayoutGroup>();
  row.padding = {.left = 10, .right = 20, .top = 30, .bottom = 40};
  row.spacing = 5;
  row.childAlignment = ChildAlignment::MiddleCenter;
  GameObject& a = box("a", panel, {0, 0, 100, 50});
  GameObject& hidden = box("hidden", panel, {0, 0, 100, 50});
  hidden.setActive(false);
  GameObject& b = box("b", panel, {0, 0, 100, 50});
  GameObject& badge = box("badge", panel, {400, 0, 30, 30});
  badge.addComponent<LayoutElement>().ignoreLayout = true;
  GameObject& c = box("c", panel, {0, 0, 100, 50});
  ui.layout();
  // Inner area 470x130 holds 310x50: 80 spare to the left, 40 above.
  EXPECT_TRUE(near(fromTopLeft(a), {90, 70, 100, 50}));
  // 90 + 100 + 5 = 195. The hidden child before it takes neither width nor a gap, and the badge
  // after it leaves c one gap further on, at 300.
  EXPECT_TRUE(near(fromTopLeft(b), {195, 70, 100, 50}));
  EXPECT_TRUE(near(fromTopLeft(c), {300, 70, 100, 50}));
  EXPECT_TRUE(near(fromTopLeft(badge), {400, 0, 30, 30}));
}

TEST_F(LayoutGroups, AColumnSizesChildrenAndNestedGroupsWorkInTheSizeTheyWereGiven) {
  GameObject& panel = box("panel", canvas, {0, 0, 300, 600});
  auto& column = panel.addComponent<VerticalLayoutGroup>();
  column.spacing = 10;
  column.childControlWidth = column.childControlHeight = true;
  column.childForceExpandWidth = true;
  GameObject& a = box("a", panel, {0, 0, 50, 50});
  a.addComponent<LayoutElement>().preferredHeight = 100;
  GameObject& b = box("b", panel, {0, 0, 50, 50});
  GameObject& c = box("c", panel, {0, 0, 50, 50});
  auto& cSize = c.addComponent<LayoutElement>();
  cSize.preferredHeight = 40;
  // The minimum wins over the smaller preferred height, so c becomes 80 high, not 40.
  cSize.minHeight = 80;
  b.addComponent<HorizontalLayoutGroup>().childAlignment = ChildAlignment::MiddleCenter;
  GameObject& item = box("item", b, {0, 0, 100, 20});
  ui.layout();
  EXPECT_TRUE(near(fromTopLeft(a), {0, 0, 300, 100}));
  EXPECT_TRUE(near(fromTopLeft(b), {0, 110, 300, 50}));
  EXPECT_TRUE(near(fromTopLeft(c), {0, 170, 300, 80}));
  // Centred in the 300x50 that b was given: x = (300 - 100) / 2 and y = 110 + (50 - 20) / 2. Were
  // b's children placed before b was resized from 50 wide, x would be -25.
  EXPECT_TRUE(near(fromTopLeft(item), {100, 125, 100, 20}));

  column.childForceExpandHeight = true;  // 350 spare, shared out
  ui.layout();
  // The contents end at 250 of 600. Each child grows by a third of the 350 left, so c moves down
  // by the two shares above it and its own share takes it to the bottom.
  EXPECT_NEAR(fromTopLeft(c).y, 170 + 2 * 350 / 3.f, 0.01f);
  EXPECT_NEAR(fromTopLeft(c).yMax(), 600, 0.01f);
}

TEST_F(LayoutGroups, AGridFillsRowsFromTheTop) {
  GameObject& panel = box("panel", canvas, {0, 0, 500, 500});
  auto& grid = panel.addComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 20};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = ChildAlignment::UpperCenter;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&box("cell" + std::to_string(i), panel, {0, 0, 10, 10}));
  ui.layout();
  // Three columns and two gaps take 320 of 500, and half of the 180 left puts the first column at
  // 90.
  EXPECT_TRUE(near(fromTopLeft(*cells[0]), {90, 0, 100, 100}));
  // Index 5 is row 1, column 2: x = 90 + 2 * 110 and y = 100 + 20.
  EXPECT_TRUE(near(fromTopLeft(*cells[5]), {310, 120, 100, 100}));
  // Alone in the last row, it still starts at the first column; the block is centred as a whole,
  // not row by row.
  EXPECT_TRUE(near(fromTopLeft(*cells[6]), {90, 240, 100, 100}));

  grid.constraint = GridConstraint::Flexible;
  // 4 * 100 + 3 * 10 = 430 fits, while a fifth column would need 540.
  EXPECT_EQ(grid.columnCount(7), 4);  // 4 cells and 3 gaps fit in 500
  grid.constraint = GridConstraint::FixedRowCount;
  grid.constraintCount = 2;
  // Seven cells in two rows round up to four columns.
  EXPECT_EQ(grid.columnCount(7), 4);
}

TEST_F(LayoutGroups, TheFrameRunsLayoutBeforeHitsSoANewChildIsTappable) {
  GameObject& panel = box("panel", canvas, {0, 0, 1080, 300}, false);
  panel.addComponent<HorizontalLayoutGroup>().spacing = 100;
  button("first", panel, {0, 0, 200, 300});
  button("second", panel, {0, 0, 200, 300});  // laid out at x 300..500
  // Both buttons were made at x 0 to 200, so this point hits nothing unless layout runs before the
  // hit test.
  tap({400, 150});
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"second:press", "second:release", "second:click"}));
}

}  // namespace
}  // namespace engine::testing
