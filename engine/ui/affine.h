// A 2D affine map (rotation, scale, translation) for placing UI rectangles: local units to canvas
// units to window pixels. Columns are where the local x and y axes land; angles are in degrees.
#pragma once

#include "engine/math/math.h"

#include <cmath>

namespace engine {

struct Affine2 {
  // x' = a x + c y + tx,  y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // This after other: (A * B)(p) = A(B(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // A map that squashes an axis to nothing (scale 0) has no inverse: it then sends everything to
  // a point no rectangle contains, so a zero-scaled element is never hit.
  Affine2 inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, INFINITY, INFINITY};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace engine
