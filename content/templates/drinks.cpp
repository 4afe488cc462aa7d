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
#include <string>
#include <vector>

namespace content {
namespace {

constexpr int kDrinkCount = 27;  // as many as the catalogue names
constexpr float kDrinkScale = 0.5f;
constexpr float kBlobSpacing = 0.16f;  // template units between liquid renderers
constexpr std::array<art::CupShape, 6> kShapes{art::CupShape::Glass, art::CupShape::Mug,  art::CupShape::TallGlass,
                                               art::CupShape::Jar,   art::CupShape::Bowl, art::CupShape::Bottle};
constexpr std::array<const char*, 6> kGarnishes{"Ice1", "Candy1", "Fruit1", "Candy2", "Jelly1", "Candy3"};

// Even-odd test against the inside line closed across its top.
bool inside(const std::vector<engine::Vec2>& line, engine::Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = line.size() - 1; i < line.size(); j = i++) {
    const engine::Vec2 a = line[i], b = line[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
  }
  return in;
}

// Liquid renderers on a grid inside the glass between two heights (fractions of its inside).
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
    for (float x = -3; x < 3; x += kBlobSpacing) {
      const engine::Vec2 p{x, y};
      if (!inside(line, p)) continue;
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
