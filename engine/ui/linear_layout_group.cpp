/*
 * Lays out rows and columns with one routine, where axis picks the x or y slot of small arrays. A
 * first pass settles every child's size and the total length, because spare room and alignment
 * depend on the whole row. A second pass places the children one after another.
 */
#include "engine/ui/linear_layout_group.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::arrangeAlong(int axis) {
  const std::vector<RectTransform*> children = layoutChildren();
  if (children.empty()) return;
  const int cross = 1 - axis;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const Vec2 innerVec = innerSize();
  const float inner[2] = {innerVec.x, innerVec.y};
  const Vec2 alignVec = alignmentFraction();
  const float align[2] = {alignVec.x, alignVec.y};

  std::vector<Vec2> sizes;
  // The early return for no children keeps this unsigned size() - 1 from wrapping.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    const Rect r = child->rect();
    float size[2] = {r.width, r.height};
    if (control[axis]) size[axis] = preferredSize(*child, axis);
    if (control[cross]) size[cross] = expand[cross] ? inner[cross] : preferredSize(*child, cross);
    sizes.push_back({size[0], size[1]});
    total += size[axis];
  }
  // Inner 300 with two children of 100 and spacing 20 totals 220, so each child grows by 40.
  if (control[axis] && expand[axis] && total < inner[axis]) {
    const float extra = (inner[axis] - total) / static_cast<float>(children.size());
    for (Vec2& s : sizes) (axis == 0 ? s.x : s.y) += extra;
    total = inner[axis];
  }

  // An overfull row makes this negative unless aligned to the start: inner 200, total 260, centred
  // starts at -30 and overflows both ends equally.
  float along = (inner[axis] - total) * align[axis];
  for (size_t i = 0; i < children.size(); ++i) {
    const float size[2] = {sizes[i].x, sizes[i].y};
    float at[2];
    at[axis] = along;
    at[cross] = (inner[cross] - size[cross]) * align[cross];
    place(*children[i], {at[0], at[1]}, sizes[i]);
    along += size[axis] + spacing;
  }
}

}  // namespace engine
