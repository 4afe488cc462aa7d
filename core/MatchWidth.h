// Fits the orthographic camera on its object to a design width: after Init, exactly sceneWidth
// world units span the screen's width, whatever its aspect. A scene decides when Init runs.
#pragma once

#include "engine/scene/component.h"

class MatchWidth : public engine::Behaviour<MatchWidth> {
 public:
  float sceneWidth = 10;  // world units across the screen

  // Sets the camera's orthographic size (half the visible height, world units) to
  // sceneWidth / screen width * 0.5 * screen height, screen size in pixels, and logs it as
  // "desiredHalfHeight <size>". Without a camera on the object it logs an error and changes nothing.
  void Init();
};
