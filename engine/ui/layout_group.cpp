/*
 * Runs the layout groups of an object tree and supplies the steps a group's arrange() builds on. A
 * group collects its children, measures its inner room and their sizes, then writes each child's
 * anchors, size and position. Rects are worked out on demand, so a nested group already measures
 * the size its parent wrote.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

void LayoutGroup::arrangeTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  for (const auto& c : root.components())
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->arrange();
  for (GameObject* child : root.transform().children()) arrangeTree(*child);
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : transform().children()) {
    if (!child->activeSelf()) continue;
    const LayoutElement* element = child->getComponent<LayoutElement>();
    if (element && element->enabled() && element->ignoreLayout) continue;
    if (RectTransform* rt = child->getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::innerSize() const {
  const Rect r = RectTransform::placementOf(gameObject()).rect;
  return {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
}

Vec2 LayoutGroup::alignmentFraction() const {
  const int i = static_cast<int>(childAlignment);
  // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives x 1 and 5 / 3 =
  // 1 gives y 0.5.
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void LayoutGroup::place(RectTransform& child, Vec2 at, Vec2 size) const {
  const Vec2 pivot = child.pivot();
  child.setAnchors({0, 1}, {0, 1});
  child.setSizeDelta(size);
  // Anchored y points up and pivot.y counts from the bottom, hence the minus and 1 - pivot.y: top
  // padding 10, height 40, pivot 0.5 gives -30.
  child.setAnchoredPosition({padding.left + at.x + pivot.x * size.x, -(padding.top + at.y + (1 - pivot.y) * size.y)});
}

float LayoutGroup::preferredSize(const RectTransform& child, int axis) {
  const Rect r = child.rect();
  float size = axis == 0 ? r.width : r.height;
  if (const LayoutElement* e = child.getComponent<LayoutElement>(); e && e->enabled()) {
    const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    const float minimum = axis == 0 ? e->minWidth : e->minHeight;
    if (preferred >= 0) size = preferred;
    // The minimum also raises a current size when no preferred one is set.
    if (minimum >= 0) size = std::max(size, minimum);
  }
  return size;
}

}  // namespace engine
