// The ready-made drinks of Buffet mode: a small glass with two layers of liquid and a garnish. The
// second child holds the left pipe's liquid (the lower layer) and the third the right pipe's (the
// upper layer): both are liquid renderers on the "Water" layer, so they draw as one with the poured
// liquid, and the set-up gives them the chosen drink's colours.
#include "content/art/cups.h"
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

constexpr int kDrinkCount = 27;  // as many as the catalogue names
constexpr float kDrinkScale = 0.5f;
constexpr float kBlobSpacing = 0.16f;  // template units between liquid renderers
// How far past its centre a blob shows as liquid (template units).
constexpr float kWallReach = 0.14f;
constexpr std::array<art::CupShape, 6> kShapes{art::CupShape::Glass, art::CupShape::Mug,  art::CupShape::TallGlass,
                                               art::CupShape::Jar,   art::CupShape::Bowl, art::CupShape::Bottle};
constexpr std::array<const char*, 6> kGarnishes{"Ice1", "Candy1", "Fruit1", "Candy2", "Jelly1", "Candy3"};

// Where the inside line crosses the height y: its leftmost and rightmost crossings, or nothing.
std::optional<std::pair<float, float>> spanAt(const std::vector<engine::Vec2>& line, float y) {
  float left = INFINITY, right = -INFINITY;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const engine::Vec2 a = line[i], b = line[i + 1];
    if ((a.y > y) == (b.y > y)) continue;
    const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
    left = std::min(left, x);
    right = std::max(right, x);
  }
  if (left >= right) return std::nullopt;
  return std::pair{left, right};
}

// Liquid renderers in rows inside the glass between two heights (fractions of its inside). Each
// row spans the inside at its height less a blob's drawn reach at either end, its blobs spread
// evenly across it, so the liquid's sides follow the glass's walls.
void fillLayer(engine::GameObject& layer, const std::vector<engine::Vec2>& line, float from, float to,
               engine::Color color) {
  float bottom = line.front().y, top = line.front().y;
  for (engine::Vec2 p : line) {
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  const float y0 = bottom + (top - bottom) * from, y1 = bottom + (top - bottom) * to;
  const engine::MaterialPtr material = liquidMaterial(layer.name(), color);
  const float blobScale = 0.75f * kBlobSpacing / kDropRadius;
  int index = 0;
  for (float y = y0 + kBlobSpacing / 2; y < y1; y += kBlobSpacing) {
    const auto span = y < bottom + kWallReach ? std::nullopt : spanAt(line, y);
    if (!span) continue;
    const float left = span->first + kWallReach, right = span->second - kWallReach;
    if (left > right) continue;
    const int gaps = std::max(1, static_cast<int>(std::ceil((right - left) / kBlobSpacing)));
    for (int i = 0; i <= gaps; ++i) {
      const engine::Vec2 p{left + (right - left) * static_cast<float>(i) / static_cast<float>(gaps), y};
      engine::GameObject& blob = engine::GameObject::create("Liquid" + std::to_string(index++), &layer);
      blob.setLayer(gameplay::kWaterLayer);
      blob.transform().setLocalPosition({p, 0});
      blob.transform().setLocalScale({blobScale, blobScale, 1});
      auto& renderer = blob.addComponent<engine::SpriteRenderer>();
      renderer.setSprite(dropSprite());
      renderer.setSharedMaterial(material);
    }
  }
}

void buildDrink(int number, engine::GameObject& root) {
  root.transform().setLocalScale({kDrinkScale, kDrinkScale, 1});
  const art::CupShape shape = kShapes[static_cast<size_t>(number - 1) % kShapes.size()];
  const CupDesign design{"", shape, 220, 260, 0.8f};
  engine::GameObject& glass = engine::GameObject::create("Glass", &root);
  auto& renderer = glass.addComponent<engine::SpriteRenderer>();
  renderer.setSprite(engine::SpriteLibrary::cached(
      "drinkGlass/" + std::string(art::cupShapeName(shape)), [&](const std::string& name) {
        return art::drawCup(name, {.shape = shape, .width = design.width, .height = design.height});
      }));
  renderer.setSortingOrder(gameplay::kCupOrder + 1);
  const std::vector<engine::Vec2> line = cupInside(design);
  fillLayer(engine::GameObject::create("LeftLiquid", &root), line, 0, 0.42f, engine::Color::fromRgb(0xF25C54));
  fillLayer(engine::GameObject::create("RightLiquid", &root), line, 0.42f, 0.78f, engine::Color::fromRgb(0xFFD166));
  engine::GameObject& garnish = engine::GameObject::create("Garnish", &root);
  garnish.transform().setLocalPosition({0.35f, 0.95f, 0});
  garnish.transform().setLocalRotation(static_cast<float>(number * 37 % 360));
  auto& garnishRenderer = garnish.addComponent<engine::SpriteRenderer>();
  garnishRenderer.setSprite(toppingSprite(kGarnishes[static_cast<size_t>(number - 1) % kGarnishes.size()]));
  garnishRenderer.setSortingOrder(gameplay::kPipeOrder);
}

}  // namespace

void registerDrinkTemplates() {
  for (int number = 1; number <= kDrinkCount; ++number)
    engine::Resources::registerTemplate("Prefabs/Drinks/Drink" + std::to_string(number),
                                        [number](engine::GameObject& root) { buildDrink(number, root); });
}

}  // namespace content
