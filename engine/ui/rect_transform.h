// Rectangle layout for UI objects: anchors on the parent's rect, a pivot, an offset and a size, in
// reference units (y up). Scale and z rotation come from the object's Transform (so tweens of those
// work on UI); its position is unused. An object without a RectTransform fills its parent's rect.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/ui/affine.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Where a UI object lies: its rect in its own units (origin at its pivot) and the map from those
// units to its root canvas's units (origin at the canvas's bottom left).
struct UiPlacement {
  Affine2 toCanvas;
  Rect rect;
};

class RectTransform : public Behaviour<RectTransform, UiComponent> {
 public:
  UiRole uiRole() const override { return UiRole::Rect; }

  // Fractions of the parent's rect, (0, 0) its bottom left.
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // Fraction of the own rect that position and rotation refer to.
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot) { pivot_ = pivot; }
  // The pivot's offset from the anchors' reference point, reference units.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  // The size beyond the anchors' span: the whole size when both anchors coincide.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 size) { sizeDelta_ = size; }

  // The rect's corners relative to the anchors: bottom left from anchorMin, top right from anchorMax.
  Vec2 offsetMin() const;
  void setOffsetMin(Vec2 offset);  // keeps offsetMax
  Vec2 offsetMax() const;
  void setOffsetMax(Vec2 offset);  // keeps offsetMin
  // Fills the parent's rect: anchors at its corners, no offsets.
  void stretchToParent();
  // A size in reference units under the current anchors and the parent's current rect.
  void setSizeWithCurrentAnchors(Vec2 size);

  // Reference units, origin at the pivot.
  Rect rect() const;
  UiPlacement placement() const { return placementOf(gameObject()); }
  // Axis-aligned bounds in root canvas units and in window pixels (origin top left).
  Rect canvasRect() const;
  Rect screenRect() const;
  Vec2 windowToLocal(Vec2 windowPixels) const;
  Vec2 localToWindow(Vec2 local) const;

  // The placement of any UI object, from its root canvas down.
  static UiPlacement placementOf(const GameObject& object);
  // One step down the tree: the object's placement inside its parent's.
  static UiPlacement placeIn(const GameObject& object, const UiPlacement& parent);
  // The same for an object known not to be a root canvas; a null rect fills the parent.
  static UiPlacement placeChild(const RectTransform* rect, const Transform& transform, const UiPlacement& parent);
  // Root canvas units to window pixels for the object's canvas.
  static Affine2 toWindowOf(const GameObject& object);
  // Bounds of a local rect mapped by a placement's matrix.
  static Rect bounds(const Affine2& map, const Rect& local);

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
