/*
 * Keeps enabled cameras in one shared list, which the main camera is picked from, and converts
 * points between world units and game-view pixels. Both conversions use the same view rectangle
 * and scale, so one reverses the other.
 */
#include "engine/render/camera.h"

#include "engine/input/screen.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace engine {
namespace {

EnabledList<Camera>& enabledCameras() { return enabledComponents<Camera>(); }

}  // namespace

Camera::~Camera() {
  // A camera destroyed while still listed must be taken out here, or main() would follow a
  // dangling pointer.
  if (listed_.value.listed()) enabledCameras().remove(listed_.value);
}

Camera* Camera::main() {
  const auto& cameras = enabledCameras().items();
  for (Camera* c : cameras)
    if (c->drawn() && c->compareTag("MainCamera")) return c;
  for (Camera* c : cameras)
    if (c->drawn()) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return enabledCameras().items(); }

void Camera::onEnable() { enabledCameras().add(*this, listed_.value); }

void Camera::onDisable() { enabledCameras().remove(listed_.value); }

float Camera::aspect() const {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.f;
}

float Camera::pixelsPerUnit() const {
  return orthographicSize_ > 0 ? static_cast<float>(Screen::height()) / (2 * orthographicSize_) : 1.f;
}

Rect Camera::viewRect() const {
  const Vec3 p = transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = halfHeight * aspect();
  return {p.x - halfWidth, p.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Rect view = viewRect();
  const float k = pixelsPerUnit();
  // World y grows upwards but screen y downwards, so y is measured from the view's top: at 100
  // pixels a unit, a point 2 units below it gets y 200.
  return {(world.x - view.x) * k, (view.yMax() - world.y) * k, world.z - transform().position().z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Rect view = viewRect();
  const float k = pixelsPerUnit();
  return {view.x + screen.x / k, view.yMax() - screen.y / k, transform().position().z + screen.z};
}

}  // namespace engine
