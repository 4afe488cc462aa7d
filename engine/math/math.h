// Small value types shared by every engine module: vectors, colours, rectangles.
// World positions are in world units; angles in degrees unless a name says radians.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Gives other code plain values to add, scale and compare: 2D and 3D vectors, colours with alpha
// and axis-aligned rectangles, plus degree/radian factors and two scalar helpers. Arithmetic
// operators return new values and only the compound ones change their object, so there is no
// shared state and no order of calls to keep. The operators don't check their input: infinities
// and NaN pass straight through, and equality is exact, with no tolerance.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  constexpr float lengthSquared() const { return x * x + y * y; }
  float length() const { return std::sqrt(lengthSquared()); }
  // Vectors no longer than 1e-12 give the zero vector instead of a division by almost nothing, so
  // the result has length 1 or 0. {3, 4} has length 5 and becomes {0.6, 0.8}.
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Not explicit, so a Vec2 converts silently wherever a Vec3 is expected and lands at z = 0.
  constexpr Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(lengthSquared()); }
};

// Linear RGBA, each channel nominally in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Scales alpha along with the colour channels and doesn't clamp; follow it with withAlpha to
  // keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Squared distance as a four-component vector.
  constexpr float distanceSquared(Color o) const {
    const Color d = *this - o;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
  }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB; the alpha comes apart.
  static constexpr Color fromRgb(unsigned rgb, float alpha = 1) {
    // Bits above the low 24 are masked off, so an alpha packed there is ignored. 0xff8000 gives r
    // = 1, g = 128 / 255 (about 0.502), b = 0.
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // All four edges count as inside, so a point on the border of two adjacent rectangles is in
  // both.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool overlaps(const Rect& o) const {
    // Rectangles that merely share an edge or a corner overlap: x 0..2 and x 2..5 pass because 2
    // <= 2.
    return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

// t is not clamped: lerp(2, 6, 0.25) is 3, and t = 1.5 runs past b to 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace engine
