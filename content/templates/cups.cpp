// The cups: a sprite-library picture over thick box colliders that follow the picture's inner wall,
// under a root tagged "Cup", placed so that the cup's fill line lies on the level sensor's ray.
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

using engine::Vec2;

constexpr float kPixelsPerUnit = 100;
constexpr float kWallPixels = 6;  // the sprite's wall band, inside its outline
constexpr float kPi = 3.14159265358979f;

constexpr CupDesign kCups[] = {
    {"Cup1", engine::CupShape::Glass, 263, 350, 0.8f},
    {"Cup2", engine::CupShape::Mug, 283, 283, 0.8f},
    {"Cup3", engine::CupShape::TallGlass, 207, 464, 0.82f},
    {"Cup4", engine::CupShape::Bowl, 334, 264, 0.8f},
    {"Cup5", engine::CupShape::Bottle, 320, 560, 0.45f},
    {"Cup6", engine::CupShape::Jar, 290, 380, 0.78f},
    {"Cup7", engine::CupShape::Glass, 350, 447, 0.7f},  // the largest: holds 2000 drops up to its rim
    {"Cup8", engine::CupShape::Jar, 280, 340, 0.8f},
    {"Cup9", engine::CupShape::Bowl, 328, 311, 0.78f},
};

// Points of a circle or ellipse arc from angle a0 to a1 (degrees), both ends included.
void addArc(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float a0, float a1, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments)) * kPi / 180;
    out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
}

// The picture's outer outline, open at the top, in its pixels (y up), the way the sprite library
// draws each shape.
std::vector<Vec2> outline(const CupDesign& d) {
  const float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
  auto at = [&](float u, float v) { return Vec2{u * W, v * H}; };
  std::vector<Vec2> p;
  switch (d.shape) {
    case engine::CupShape::Glass:
      p = {at(0.045f, 0.93f), at(0.16f, 0.02f), at(0.84f, 0.02f), at(0.955f, 0.93f)};
      break;
    case engine::CupShape::TallGlass:
      p = {at(0.08f, 0.955f), at(0.2f, 0.015f), at(0.8f, 0.015f), at(0.92f, 0.955f)};
      break;
    case engine::CupShape::Mug: {
      const float r = 0.1f * W, left = 0.06f * W, right = 0.78f * W, bottom = 0.03f * H;
      p.push_back({left, 0.93f * H});
      addArc(p, {left + r, bottom + r}, {r, r}, 180, 270, 4);
      addArc(p, {right - r, bottom + r}, {r, r}, 270, 360, 4);
      p.push_back({right, 0.93f * H});
      break;
    }
    case engine::CupShape::Bowl:
      addArc(p, at(0.5f, 0.88f), {0.48f * W, 0.8f * H}, 180, 360, 14);
      break;
    case engine::CupShape::Bottle:
      p = {at(0.36f, 0.96f), at(0.36f, 0.76f), at(0.18f, 0.68f), at(0.1f, 0.58f), at(0.1f, 0.015f),
           at(0.9f, 0.015f), at(0.9f, 0.58f),  at(0.82f, 0.68f), at(0.64f, 0.76f), at(0.64f, 0.96f)};
      break;
    case engine::CupShape::Jar: {
      // A rounded body with a narrower lip on top; the lip's sides meet the body's top corners.
      const float r = 0.13f * W, left = 0.06f * W, right = 0.94f * W, bottom = 0.02f * H, top = 0.86f * H;
      const float lipLeft = 0.1f * W, lipRight = 0.9f * W;
      const float meet = std::acos((left + r - lipLeft) / r) * 180 / kPi;  // angle from the corner's centre
      p.push_back({lipLeft, 0.945f * H});
      addArc(p, {left + r, top - r}, {r, r}, 180 - meet, 180, 3);
      addArc(p, {left + r, bottom + r}, {r, r}, 180, 270, 4);
      addArc(p, {right - r, bottom + r}, {r, r}, 270, 360, 4);
      addArc(p, {right - r, top - r}, {r, r}, 0, meet, 3);
      p.push_back({lipRight, 0.945f * H});
      break;
    }
  }
  return p;
}

Vec2 leftNormal(Vec2 direction) { return Vec2{-direction.y, direction.x}; }
Vec2 unit(Vec2 v) { return v / std::max(v.length(), 1e-6f); }

// Moves an open line `by` to the left of its direction (the inside), keeping corners sharp.
std::vector<Vec2> inset(const std::vector<Vec2>& line, float by) {
  std::vector<Vec2> out;
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || i == n - 1) {
      const Vec2 d = i == 0 ? unit(line[1] - line[0]) : unit(line[n - 1] - line[n - 2]);
      out.push_back(line[i] + leftNormal(d) * by);
      continue;
    }
    const Vec2 a = unit(line[i] - line[i - 1]), b = unit(line[i + 1] - line[i]);
    const Vec2 bisector = unit(leftNormal(a) + leftNormal(b));
    const float cosHalf = std::max(bisector.dot(leftNormal(a)), 0.2f);
    out.push_back(line[i] + bisector * (by / cosHalf));
  }
  return out;
}

// The walls: one box per segment of the inner line, lying outside it. At a corner that turns
// towards the inside the boxes are lengthened to close the wedge between them; at one that turns
// away they already overlap.
void addWalls(engine::GameObject& cup, const std::vector<Vec2>& inside) {
  const size_t n = inside.size();
  float lowest = inside.front().y;
  for (Vec2 p : inside) lowest = std::min(lowest, p.y);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 from = inside[i], to = inside[i + 1];
    const Vec2 along = unit(to - from);
    const bool bottom = std::fabs(along.x) > 0.7f && std::min(from.y, to.y) < lowest + 0.25f;
    const float thickness = bottom ? kCupBottomThickness : kCupWallThickness;
    // How far the wall turns towards the inside at inner-line point k, in radians; 0 at the ends.
    auto turnAt = [&](size_t k) {
      if (k == 0 || k == n - 1) return 0.f;
      const Vec2 a = unit(inside[k] - inside[k - 1]), b = unit(inside[k + 1] - inside[k]);
      const float cross = a.x * b.y - a.y * b.x;
      return cross > 0 ? std::atan2(cross, a.dot(b)) : 0.f;
    };
    const float extStart = std::min(thickness * std::tan(turnAt(i) / 2), thickness);
    const float extEnd = std::min(thickness * std::tan(turnAt(i + 1) / 2), thickness);
    const float length = (to - from).length();
    engine::GameObject& wall = engine::GameObject::create("Wall" + std::to_string(i), &cup);
    wall.setLayer(gameplay::kCupLayer);
    wall.transform().setLocalPosition({(from + to) * 0.5f, 0});
    wall.transform().setLocalRotation(std::atan2(along.y, along.x) * 180 / kPi);
    wall.addComponent<engine::BoxCollider>(
        {.size = {length + extStart + extEnd, thickness}, .offset = {(extEnd - extStart) / 2, -thickness / 2}});
  }
}

void buildCup(const CupDesign& design, engine::GameObject& root) {
  root.setTag("Cup");
  root.setLayer(gameplay::kCupLayer);
  const float heightUnits = static_cast<float>(design.height) / kPixelsPerUnit;
  root.transform().setLocalPosition(
      {gameplay::kCupSpawner.x, gameplay::kFillLineY - (design.fillLine - 0.5f) * heightUnits, 0});
  auto& renderer = root.addComponent<engine::SpriteRenderer>();
  renderer.setSprite(engine::SpriteLibrary::cup(
      "cup/" + std::string(design.name),
      {.shape = design.shape, .width = design.width, .height = design.height, .wallWidth = kWallPixels,
       .pixelsPerUnit = kPixelsPerUnit}));
  renderer.setSortingOrder(gameplay::kCupOrder);
  addWalls(root, cupInside(design));
}

}  // namespace

std::span<const CupDesign> cupDesigns() { return kCups; }

engine::SpritePtr cupThumbnail(std::string_view name) {
  constexpr float kThumbnailPixels = 100;
  for (const CupDesign& design : kCups) {
    if (design.name != name) continue;
    const float scale = kThumbnailPixels / static_cast<float>(std::max(design.width, design.height));
    return engine::SpriteLibrary::cup(
        "cupThumbnail/" + std::string(name),
        {.shape = design.shape, .width = static_cast<int>(static_cast<float>(design.width) * scale),
         .height = static_cast<int>(static_cast<float>(design.height) * scale), .wallWidth = 3});
  }
  return nullptr;
}

std::vector<Vec2> cupInside(const CupDesign& design) {
  std::vector<Vec2> line = inset(outline(design), kWallPixels);
  const Vec2 centre{static_cast<float>(design.width) / 2, static_cast<float>(design.height) / 2};
  for (Vec2& p : line) p = (p - centre) / kPixelsPerUnit;
  return line;
}

void registerCupTemplates() {
  for (const CupDesign& design : kCups)
    engine::Resources::registerTemplate("Prefabs/Cups/" + std::string(design.name),
                                        [&design](engine::GameObject& root) { buildCup(design, root); });
}

}  // namespace content
