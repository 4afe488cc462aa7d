#include "engine/ui/graphic.h"

#include <cmath>

namespace engine {

GraphicDraw GraphicDraw::place(const Affine2& toWindow, const Rect& local) {
  GraphicDraw d;
  d.center = toWindow.apply({local.x + local.width / 2, local.y + local.height / 2});
  const Vec2 xAxis = toWindow.applyVector({local.width, 0});
  const Vec2 yAxis = toWindow.applyVector({0, local.height});
  d.size = {xAxis.length(), yAxis.length()};
  // Window pixels have y down: the local x axis's angle there is clockwise, so it is negated.
  const Vec2 xUnit = toWindow.applyVector({1, 0});
  d.rotation = -std::atan2(xUnit.y, xUnit.x) * kRadToDeg;
  d.pixelsPerUnit = toWindow.applyVector({0, 1}).length();
  return d;
}

}  // namespace engine
