/*
 * Works out a column count, then places the children row by row as one aligned block.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::columnCount(int childCount) const {
  const int count = std::max(constraintCount, 1);
  int columns = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount: columns = count; break;
    // Rounds up, so 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: columns = (childCount + count - 1) / count; break;
    case GridConstraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // The last column has no spacing after it, so one spacing is added to the width: 320 with
      // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps float rounding from
      // losing a column.
      columns = step > 0 ? static_cast<int>(std::floor((innerSize().x + spacing.x + 1e-3f) / step)) : 1;
      break;
    }
  }
  // Capping at the child count keeps empty columns out of the aligned block.
  return std::clamp(columns, 1, std::max(childCount, 1));
}

void GridLayoutGroup::arrange() {
  const std::vector<RectTransform*> children = layoutChildren();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const int columns = columnCount(n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 inner = innerSize(), align = alignmentFraction();
  const Vec2 start{(inner.x - block.x) * align.x, (inner.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    const Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
    place(*children[static_cast<size_t>(i)],
          {start.x + cell.x * (cellSize.x + spacing.x), start.y + cell.y * (cellSize.y + spacing.y)}, cellSize);
  }
}

}  // namespace engine
