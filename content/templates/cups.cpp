// The cups: each catalogue entry's picture over thick box colliders that follow the picture's inner
// wall (both from the cup's one outline), under a root tagged "Cup", placed so that the cup's fill
// line lies on the level sensor's ray.
#include "content/art/cups.h"
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

using engine::Vec2;

constexpr float kPixelsPerUnit = 100;
constexpr float kWallPixels = 6;  // the picture's wall band, inside its outline
constexpr float kThumbnailPixels = 100;
constexpr float kPi = 3.14159265358979f;

std::vector<CupDesign>& designs() {
  static std::vector<CupDesign> registered;
  return registered;
}

std::string spriteName(const CupDesign& design) { return "cup/" + design.name; }
std::string thumbnailName(std::string_view name) { return "cupThumbnail/" + std::string(name); }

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
  renderer.setSprite(engine::SpriteLibrary::get(spriteName(design)));
  renderer.setSortingOrder(gameplay::kCupOrder);
  addWalls(root, cupInside(design));
}

// The full-size picture and the thumbnail, each drawn when first asked for.
void defineSprites(const CupDesign& design) {
  engine::SpriteLibrary::define(spriteName(design), [design](const std::string& name) {
    return art::drawCup(name, {.shape = design.shape,
                               .width = design.width,
                               .height = design.height,
                               .wallWidth = kWallPixels,
                               .pixelsPerUnit = kPixelsPerUnit});
  });
  engine::SpriteLibrary::define(thumbnailName(design.name), [design](const std::string& name) {
    const float scale = kThumbnailPixels / static_cast<float>(std::max(design.width, design.height));
    return art::drawCup(name, {.shape = design.shape,
                               .width = static_cast<int>(static_cast<float>(design.width) * scale),
                               .height = static_cast<int>(static_cast<float>(design.height) * scale),
                               .wallWidth = 3});
  });
}

}  // namespace

std::span<const CupDesign> cupDesigns() { return designs(); }

const CupDesign* findCupDesign(std::string_view name) {
  for (const CupDesign& design : designs())
    if (design.name == name) return &design;
  return nullptr;
}

engine::SpritePtr cupThumbnail(std::string_view name) {
  return findCupDesign(name) ? engine::SpriteLibrary::get(thumbnailName(name)) : nullptr;
}

std::vector<Vec2> cupInside(const CupDesign& design) {
  std::vector<Vec2> line = inset(art::cupOutline(design.shape, design.width, design.height).wallLine(), kWallPixels);
  const Vec2 centre{static_cast<float>(design.width) / 2, static_cast<float>(design.height) / 2};
  for (Vec2& p : line) p = (p - centre) / kPixelsPerUnit;
  return line;
}

void registerCupTemplates() {
  const auto catalogue = engine::Resources::loadText("data/CupData");
  designs() = catalogue ? readCupDesigns(*catalogue) : std::vector<CupDesign>();
  for (const CupDesign& design : designs()) {
    defineSprites(design);
    engine::Resources::registerTemplate("Prefabs/Cups/" + design.name,
                                        [design](engine::GameObject& root) { buildCup(design, root); });
  }
}

}  // namespace content
