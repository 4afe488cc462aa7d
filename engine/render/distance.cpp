/*
 * Measures how far a point lies from a shape's outline, working from the arguments alone with no
 * shared state. Symmetric shapes are first folded onto one side or corner, so that only a small
 * part of the outline needs measuring.
 */
#include "engine/render/distance.h"

#include <cmath>

namespace engine::distance {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

float circle(Vec2 p, Vec2 center, float radius) { return (p - center).length() - radius; }

float roundedBox(Vec2 p, Vec2 center, Vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const float qx = std::fabs(p.x - center.x) - half.x + radius, qy = std::fabs(p.y - center.y) - half.y + radius;
  // The first term counts outside the inner box, the second inside it. With half (10, 5), radius 2
  // and p 13 to the right, q is (5, -3) and the result 3.
  return Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.length() + std::min(std::max(qx, qy), 0.f) - radius;
}

float segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0.f, 1.f);
  return (pa - ba * h).length();
}

// The sign by the winding of a ray to the right.
float polygon(Vec2 p, std::span<const Vec2> v) {
  // Needs at least one vertex. Distances stay squared until the single root at the end.
  float d = dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // The half-open y tests count a vertex shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float ellipse(Vec2 p, Vec2 center, Vec2 radii) {
  const Vec2 q = p - center;
  const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.length();
  const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.length();
  // At the centre both k0 and k1 are 0, so the shorter radius is returned instead of dividing.
  return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
}

float star(Vec2 p, Vec2 center, float r, float rf) {
  const Vec2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
  p = p - center;
  p.x = std::fabs(p.x);
  // These reflections fold all ten half-points onto one, leaving a single edge to measure.
  p -= k1 * (2 * std::max(dot(k1, p), 0.f));
  p -= k2 * (2 * std::max(dot(k2, p), 0.f));
  p.x = std::fabs(p.x);
  p.y -= r;
  const Vec2 ba = Vec2{-k1.y, k1.x} * rf - Vec2{0, 1};
  const float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.f, r);
  const float side = p.y * ba.x - p.x * ba.y;
  return (p - ba * h).length() * (side >= 0 ? 1.f : -1.f);
}

float heart(Vec2 p, Vec2 tip, float scale) {
  Vec2 q = (p - tip) / scale;
  q.x = std::fabs(q.x);
  // Above this diagonal the nearest outline is the round lobe; below it, the notch or the straight
  // side.
  if (q.y + q.x > 1) return ((q - Vec2{0.25f, 0.75f}).length() - std::sqrt(2.f) / 4) * scale;
  const Vec2 a = q - Vec2{0, 1};
  const Vec2 b = q - Vec2{1, 1} * (0.5f * std::max(q.x + q.y, 0.f));
  return std::sqrt(std::min(dot(a, a), dot(b, b))) * (q.x - q.y >= 0 ? 1.f : -1.f) * scale;
}

float arc(Vec2 p, Vec2 center, float r, float a0, float a1) {
  const Vec2 q = p - center;
  // atan2 may give an angle below a0: with a0 = 3, -3 becomes about 3.28.
  float angle = std::atan2(q.y, q.x);
  while (angle < a0) angle += 2 * kPi;
  if (angle <= a1) return std::fabs(q.length() - r);
  const Vec2 e0 = center + Vec2{std::cos(a0), std::sin(a0)} * r, e1 = center + Vec2{std::cos(a1), std::sin(a1)} * r;
  return std::min((p - e0).length(), (p - e1).length());
}

}  // namespace engine::distance
