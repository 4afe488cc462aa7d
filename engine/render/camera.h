// An orthographic camera: what part of the world the game view shows. Its transform places it;
// the view is as wide as the game view's aspect makes it. Screen points are in game-view pixels
// with the origin at the top left, the same as pointer positions and painter rectangles.
#pragma once

#include "engine/containers/enabled_list.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"

#include <vector>

namespace engine {

class Camera final : public Behaviour<Camera> {
 public:
  Camera() = default;
  Camera(const Camera&) = default;  // template copies
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  // What the first camera drawn fills the view with before anything else.
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) { backgroundColor_ = color; }
  // Cameras draw in rising depth; only the first clears the view.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  // A camera that is not drawn still counts for "visible on any camera" (a view larger than the
  // screen, say); it is never the main camera.
  bool drawn() const { return drawn_; }
  void setDrawn(bool drawn) { drawn_ = drawn; }

  // Width over height of the game view (engine::Screen).
  float aspect() const;
  // Game-view pixels per world unit.
  float pixelsPerUnit() const;
  // The world rectangle in view.
  Rect viewRect() const;
  // x, y in game-view pixels; z is the world distance in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  // z of the screen point is the distance in front of the camera the world point lies at.
  Vec3 screenToWorldPoint(Vec3 screen) const;

  void onEnable() override;
  void onDisable() override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_{0.08f, 0.09f, 0.12f, 1};
  float depth_ = 0;
  bool drawn_ = true;
  Transient<EnabledList<Camera>::Place> listed_;
};

}  // namespace engine
