// Screen points (game-view pixels, origin at the top left, as the camera and the pointer give
// them) for UI that appears where something is on screen: the fly effects start at a world point
// and move to another.
#pragma once

#include "engine/math/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The world point as the main camera shows it; the screen origin when the scene has no camera.
engine::Vec2 ScreenPointOfWorld(engine::Vec3 world);
// The world point the main camera shows at a screen point (the effects start at world points, so
// a hint over a UI object or a touch starts here); the world origin when the scene has no camera.
engine::Vec3 WorldPointOfScreen(engine::Vec2 screen);
// A point in a UI object's own units (origin at its pivot, reference units) on screen.
engine::Vec2 ScreenPointOfLocal(const engine::GameObject& uiObject, engine::Vec2 local);
// Where the object is on screen: a UI object's pivot, or a world object through the main camera.
engine::Vec2 ScreenPointOf(const engine::GameObject& object);
// The anchored position that puts the rect's pivot on the screen point, under its current parent.
engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vec2 screenPoint);
