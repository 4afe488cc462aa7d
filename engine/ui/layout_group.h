// What every layout group shares: padding, where spare room goes, and placing a child's rect from
// the group's top left. Groups arrange their active children; the UI system runs them each frame.
#pragma once

#include "engine/math/math.h"
#include "engine/ui/ui_component.h"

#include <vector>

namespace engine {

class RectTransform;

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;  // reference units
};

class LayoutGroup : public UiComponent {
 public:
  UiRole uiRole() const final { return UiRole::LayoutGroup; }

  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // Sets the children's anchors (to the group's top left), positions and sizes.
  virtual void arrange() = 0;
  // Every enabled group in the active part of the tree, parents before children, so a child's
  // own layout works inside the size its parent group just gave it.
  static void arrangeTree(GameObject& root);

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  // Active children with a RectTransform that a LayoutElement does not keep out, in sibling order.
  std::vector<RectTransform*> layoutChildren() const;
  // The own rect less the padding: the room children are laid out in.
  Vec2 innerSize() const;
  // How far into the spare room the children sit: x 0 left to 1 right, y 0 top to 1 bottom.
  Vec2 alignmentFraction() const;
  // A child's rect at x right of and y below the inner area's top left, in reference units.
  void place(RectTransform& child, Vec2 fromInnerTopLeft, Vec2 size) const;
  // axis 0 width, 1 height: the LayoutElement's preferred size (at least its minimum), else the
  // child's current size.
  static float preferredSize(const RectTransform& child, int axis);
};

}  // namespace engine
