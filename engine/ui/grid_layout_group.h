// Children in equal cells, filling rows left to right from the top (level grids, shop items).
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100, 100};  // reference units; every child gets this size
  Vec2 spacing;             // between columns (x) and rows (y)
  // Flexible fits as many columns as the inner width holds.
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  int columnCount(int childCount) const;
  void arrange() override;
};

}  // namespace engine
