/*
 * Converts between world points, screen pixels and the layout units of UI objects. World points go
 * through the main camera, while UI points go through the object's placement and then its window
 * transform. AnchoredPositionAt runs the UI path backwards, starting from the parent, because
 * anchored positions are measured in the parent's units. No result is cached here, so each call
 * works from the current camera and layout.
 */
#include "ui/ScreenPlacement.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

engine::Vec2 Scaled(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// A UI object's own units (origin at its pivot) to screen pixels.
engine::Affine2 ToScreen(const engine::GameObject& object) {
  // The product applies right to left: own units to canvas first, then canvas to window.
  return engine::RectTransform::toWindowOf(object) * engine::RectTransform::placementOf(object).toCanvas;
}

}  // namespace

engine::Vec2 ScreenPointOfWorld(engine::Vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->worldToScreenPoint(world).xy() : engine::Vec2{};
}

engine::Vec3 WorldPointOfScreen(engine::Vec2 screen) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{};
}

engine::Vec2 ScreenPointOfLocal(const engine::GameObject& uiObject, engine::Vec2 local) {
  return ToScreen(uiObject).apply(local);
}

engine::Vec2 ScreenPointOf(const engine::GameObject& object) {
  if (object.getComponentInParent<engine::Canvas>()) return ScreenPointOfLocal(object, {0, 0});
  return ScreenPointOfWorld(object.transform().position());
}

engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vec2 screenPoint) {
  const engine::GameObject* parent = rect.transform().parent();
  // Without a parent there is nothing to anchor to, so the current position comes back and
  // assigning it moves nothing.
  if (!parent) return rect.anchoredPosition();
  // Inverting the layout of a child: its pivot sits at the anchors' reference point plus the
  // anchored position, in the parent's units.
  const engine::Rect area = engine::RectTransform::placementOf(*parent).rect;
  const engine::Vec2 inParent = ToScreen(*parent).inverse().apply(screenPoint);
  const engine::Vec2 anchorSpan = rect.anchorMax() - rect.anchorMin();
  // The pivot picks a point between the two anchors. For a parent area with x -100 and width 200,
  // anchors 0 and 1 and pivot 0.25 give a reference x of -100 + 200 * 0.25 = -50.
  const engine::Vec2 reference = engine::Vec2{area.x, area.y} +
                                 Scaled({area.width, area.height}, rect.anchorMin() + Scaled(anchorSpan, rect.pivot()));
  return inParent - reference;
}
