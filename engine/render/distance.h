// Signed distances for drawing shapes in code, in pixels with y up; negative inside. Exact, or close
// to exact near the edge, which is all antialiasing and bands of a fixed width need.
#pragma once

#include "engine/math/math.h"

#include <algorithm>
#include <span>

namespace engine::distance {

float circle(Vec2 p, Vec2 center, float radius);
// A box of half size `half` with corners rounded by `radius` (at most the smaller half).
float roundedBox(Vec2 p, Vec2 center, Vec2 half, float radius);
// Unsigned: to the segment from a to b.
float segment(Vec2 p, Vec2 a, Vec2 b);
// Any simple polygon, either winding.
float polygon(Vec2 p, std::span<const Vec2> vertices);
float ellipse(Vec2 p, Vec2 center, Vec2 radii);
// A five-pointed star pointing up: outer radius r, inner radius as a fraction rf of it.
float star(Vec2 p, Vec2 center, float r, float rf);
// A heart with its tip at `tip`, `scale` pixels to the unit shape (about 1.1 units tall, 1.2 wide).
float heart(Vec2 p, Vec2 tip, float scale);
// Unsigned: to the circular arc of radius r from angle a0 counter-clockwise to a1 (radians).
float arc(Vec2 p, Vec2 center, float r, float a0, float a1);

inline float unite(float a, float b) { return std::min(a, b); }
inline float intersect(float a, float b) { return std::max(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
// The band of width `width` on the inside of a shape's edge.
inline float innerBand(float d, float width) { return std::max(d, -(d + width)); }

}  // namespace engine::distance
