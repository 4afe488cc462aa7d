// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), in sibling order:
// left to right, top to bottom.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // reference units between neighbours
  // Off: the group only positions children and keeps their sizes. On: it sizes them to their
  // preferred size along that axis.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // With the size controlled: along the row the children share out the spare room; across it
  // they fill the inner area.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void arrangeAlong(int axis);  // 0 a row, 1 a column
};

class HorizontalLayoutGroup : public Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void arrange() override { arrangeAlong(0); }
};

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void arrange() override { arrangeAlong(1); }
};

}  // namespace engine
