#include "content/art/cup_outline.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr float kPictureTolerance = 0.1f;  // pixels between an arc and its pieces in the picture

// Pieces for the picture: enough that each bulges less than the tolerance from its chord.
int picturePieces(const float radius, float sweepDegrees, int atLeast) {
  const float step = 2 * std::acos(1 - kPictureTolerance / std::max(radius, 1.f));
  return std::max(atLeast, static_cast<int>(std::ceil(std::fabs(sweepDegrees) * kPi / 180 / step)));
}

// Adds a point unless it repeats the last one: a repeated point has no direction to build a wall along.
void add(std::vector<Vec2>& out, Vec2 p) {
  if (out.empty() || (out.back() - p).lengthSquared() > 1e-6f) out.push_back(p);
}

}  // namespace

CupOutline& CupOutline::to(Vec2 point) {
  pieces_.push_back({.isArc = false, .point = point, .arc = {}});
  return *this;
}

CupOutline& CupOutline::arc(Vec2 center, Vec2 radii, float a0, float a1, int walls) {
  pieces_.push_back({.isArc = true, .point = {}, .arc = {center, radii, a0, a1, std::max(walls, 1)}});
  return *this;
}

std::vector<Vec2> CupOutline::wallLine() const { return line(false); }
std::vector<Vec2> CupOutline::pictureLine() const { return line(true); }

std::vector<Vec2> CupOutline::line(bool forPicture) const {
  std::vector<Vec2> out;
  for (const Piece& piece : pieces_) {
    if (!piece.isArc) {
      add(out, piece.point);
      continue;
    }
    const Arc& a = piece.arc;
    const int count = forPicture ? picturePieces(std::max(a.radii.x, a.radii.y), a.a1 - a.a0, a.walls) : a.walls;
    for (int i = 0; i <= count; ++i) {
      const float angle = (a.a0 + (a.a1 - a.a0) * static_cast<float>(i) / static_cast<float>(count)) * kPi / 180;
      add(out, {a.center.x + a.radii.x * std::cos(angle), a.center.y + a.radii.y * std::sin(angle)});
    }
  }
  return out;
}

}  // namespace content::art
