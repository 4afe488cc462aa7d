/*
 * Turns anchors, pivot, offset and size into a rect and a matrix to canvas units. placementOf
 * climbs to the root canvas or the topmost object, then placeIn applies one level at a time on the
 * way back down. Nothing is cached, so each query sees the latest setters but costs a walk up the
 * ancestors. Window conversions add the canvas's own map on top.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Layout {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchoredPosition, sizeDelta;
};

// The defaults for a missing RectTransform span the parent with no offset or extra size, which is
// how a plain object fills its parent's rect.
Layout layoutOf(const RectTransform* rt) {
  if (!rt) return {};
  return {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
}

const Canvas* rootCanvasOn(const GameObject& object) {
  const Canvas* canvas = object.getComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// What an object under no canvas is laid out in: the reference area.
UiPlacement referenceArea() { return {{}, {0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y}}; }

Vec2 parentSize(const GameObject& object) {
  const GameObject* parent = object.transform().parent();
  const Rect r = parent ? RectTransform::placementOf(*parent).rect : referenceArea().rect;
  return {r.width, r.height};
}

}  // namespace

// The pivot splits sizeDelta around the position: size 100, pivot 0.5, position 20 puts the
// offsets at -30 and 70.
Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 offset) {
  // Read before sizeDelta_ changes, since it is derived from it. From offsets -30 and 70, setting
  // -10 gives size 80 and position 30, and the far edge stays at 70.
  const Vec2 max = offsetMax();
  sizeDelta_ = max - offset;
  anchoredPosition_ = offset + mul(sizeDelta_, pivot_);
}

void RectTransform::setOffsetMax(Vec2 offset) {
  const Vec2 min = offsetMin();
  sizeDelta_ = offset - min;
  anchoredPosition_ = min + mul(sizeDelta_, pivot_);
}

void RectTransform::stretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
}

void RectTransform::setSizeWithCurrentAnchors(Vec2 size) {
  // Takes off what the anchors already span: 300 wide in a 400 parent with anchors 0 to 1 stores
  // -100. Stretched anchors still follow later parent resizes.
  sizeDelta_ = size - mul(parentSize(gameObject()), anchorMax_ - anchorMin_);
}

Rect RectTransform::rect() const { return placementOf(gameObject()).rect; }

Rect RectTransform::canvasRect() const {
  const UiPlacement p = placement();
  return bounds(p.toCanvas, p.rect);
}

Rect RectTransform::screenRect() const {
  const UiPlacement p = placement();
  return bounds(toWindowOf(gameObject()) * p.toCanvas, p.rect);
}

Vec2 RectTransform::windowToLocal(Vec2 windowPixels) const {
  return (toWindowOf(gameObject()) * placement().toCanvas).inverse().apply(windowPixels);
}

Vec2 RectTransform::localToWindow(Vec2 local) const {
  return (toWindowOf(gameObject()) * placement().toCanvas).apply(local);
}

UiPlacement RectTransform::placementOf(const GameObject& object) {
  const GameObject* parent = object.transform().parent();
  // A root canvas ends the climb even when it has a parent; a canvas that is not root is placed
  // like any other child.
  if (!parent || rootCanvasOn(object)) return placeIn(object, referenceArea());
  return placeIn(object, placementOf(*parent));
}

UiPlacement RectTransform::placeIn(const GameObject& object, const UiPlacement& parent) {
  const RectTransform* rt = object.getComponent<RectTransform>();
  if (const Canvas* canvas = rootCanvasOn(object)) {
    // The root canvas is the screen: its own anchors, offsets and Transform do not apply.
    const Vec2 size = canvas->size();
    // Shifting by the pivot corner puts the rect's bottom left at canvas (0, 0) whatever the pivot
    // is.
    const Vec2 corner = mul(size, layoutOf(rt).pivot);
    return {Affine2::translation(corner), {-corner.x, -corner.y, size.x, size.y}};
  }
  return placeChild(rt, object.transform(), parent);
}

UiPlacement RectTransform::placeChild(const RectTransform* rect, const Transform& t, const UiPlacement& parent) {
  const Layout l = layoutOf(rect);
  const Rect& p = parent.rect;
  const Vec2 parentMin{p.x, p.y}, parentSpan{p.width, p.height};
  const Vec2 size = mul(parentSpan, l.anchorMax - l.anchorMin) + l.sizeDelta;
  // Along x, a parent from -200 spanning 400, anchors 0.25 to 0.75, pivot 0.5, sizeDelta 20 and
  // position 10 give size 220 and a pivot at -200 + 400 * 0.5 + 10 = 10.
  const Vec2 pivotAt =
      parentMin + mul(parentSpan, l.anchorMin + mul(l.anchorMax - l.anchorMin, l.pivot)) + l.anchoredPosition;
  // The rightmost matrix applies first: scale, then rotate, then move. The local origin is the
  // pivot, so scale and rotation leave the pivot in place.
  const Affine2 toParent =
      Affine2::translation(pivotAt) * Affine2::rotation(t.localRotation()) * Affine2::scaling(t.localScale().xy());
  const Vec2 corner = mul(size, l.pivot);
  return {parent.toCanvas * toParent, {-corner.x, -corner.y, size.x, size.y}};
}

Affine2 RectTransform::toWindowOf(const GameObject& object) {
  const Canvas* canvas = object.getComponentInParent<Canvas>();
  return canvas ? canvas->toWindow() : Canvas::defaultToWindow();
}

Rect RectTransform::bounds(const Affine2& map, const Rect& local) {
  // All four corners are needed, because rotation or a flipped y axis can make any of them the
  // extreme one.
  const Vec2 corners[] = {map.apply({local.x, local.y}), map.apply({local.xMax(), local.y}),
                          map.apply({local.x, local.yMax()}), map.apply({local.xMax(), local.yMax()})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
