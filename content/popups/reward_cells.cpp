// The reward cells: a turning aura behind the item's picture (an icon, or the holder of an animated
// one), the amount below it, and sparkles that come on when the cell has popped in. The small cell
// sits on a card of its own, with a smaller picture and amount. Every part is placed by fractions of
// the cell, so the cells fit whatever size the popup's grid gives them.
#include "content/art/reward_art.h"
#include "content/popups/popups.h"
#include "content/popups/reward_templates.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "ui/RewardIAPElement.h"
#include "ui/RewardPackElement.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;

struct CellLook {
  bool card = false;  // a soft card behind the cell
  Vec2 auraMin, auraMax;
  Vec2 pictureMin, pictureMax;
  float amountTop = 0.3f;  // the amount fills the cell's width below this fraction
  float fontSize = 60;
};

const CellLook kNormal{.auraMin = {0.04f, 0.18f},
                       .auraMax = {0.96f, 1.1f},
                       .pictureMin = {0.22f, 0.36f},
                       .pictureMax = {0.78f, 0.92f},
                       .amountTop = 0.3f,
                       .fontSize = 60};
const CellLook kSmall{.card = true,
                      .auraMin = {0.14f, 0.28f},
                      .auraMax = {0.86f, 1.0f},
                      .pictureMin = {0.3f, 0.42f},
                      .pictureMax = {0.7f, 0.82f},
                      .amountTop = 0.32f,
                      .fontSize = 46};

using engine::ui::RectDef;

GameObject& part(GameObject& cell, const char* name, Vec2 min, Vec2 max) {
  return engine::ui::element(cell, name, RectDef::span(min, max));
}

// The parts every cell kind has, built under root; the caller wires them to its component.
struct CellParts {
  engine::RectTransform* aura = nullptr;
  engine::Image* iconImg = nullptr;
  engine::RectTransform* animParent = nullptr;
  engine::Text* valueTxt = nullptr;
  GameObject* rotateObj = nullptr;
};

CellParts buildCell(GameObject& root, const CellLook& look) {
  engine::ui::place(root, {.size = {300, 300}});
  CellParts parts;
  if (look.card) {
    GameObject& card = part(root, "Card", {0.04f, 0.02f}, {0.96f, 0.98f});
    engine::ui::panel(card, {.color = ui::kBackground}).raycastTarget = false;
  }
  GameObject& aura = part(root, "aura", look.auraMin, look.auraMax);
  parts.aura = aura.getComponent<engine::RectTransform>();
  engine::ui::image(aura, {.sprite = art::rewardAura(), .preserveAspect = true});

  GameObject& icon = part(root, "iconImg", look.pictureMin, look.pictureMax);
  parts.iconImg = &engine::ui::image(icon, {.preserveAspect = true});
  icon.setActive(false);

  parts.animParent = part(root, "animParent", look.pictureMin, look.pictureMax).getComponent<engine::RectTransform>();

  GameObject& amount = part(root, "valueTxt", {0, 0}, {1, look.amountTop});
  parts.valueTxt = &engine::ui::label(amount, "", ui::text(look.fontSize));

  // Two sparkles at the picture's upper corners.
  GameObject& shine = part(root, "rotateObj", look.pictureMin, look.pictureMax);
  const Vec2 spots[] = {{0.92f, 0.95f}, {0.06f, 0.72f}};
  const float sizes[] = {64, 40};
  for (int i = 0; i < 2; ++i) {
    GameObject& sparkle = engine::ui::element(
        shine, "Sparkle", {.anchorMin = spots[i], .anchorMax = spots[i], .size = {sizes[i], sizes[i]}});
    engine::ui::image(sparkle, {.sprite = art::sparkle()});
  }
  shine.setActive(false);
  parts.rotateObj = &shine;
  return parts;
}

template <class Cell>
void wire(Cell& cell, const CellParts& parts) {
  cell.aura = parts.aura;
  cell.iconImg = parts.iconImg;
  cell.animParent = parts.animParent;
  cell.valueTxt = parts.valueTxt;
  cell.rotateObj = parts.rotateObj;
}

}  // namespace

void registerRewardCells() {
  engine::Resources::registerTemplate(kRewardElementTemplate, [](GameObject& root) {
    const CellParts parts = buildCell(root, kNormal);
    wire(root.addComponent<RewardElement>(), parts);
  });
  engine::Resources::registerTemplate(kRewardIAPElementTemplate, [](GameObject& root) {
    const CellParts parts = buildCell(root, kSmall);
    auto& cell = root.addComponent<RewardIAPElement>();
    cell.smallRewardElement = true;
    wire(cell, parts);
  });
  engine::Resources::registerTemplate(kRewardPackElementTemplate, [](GameObject& root) {
    const CellParts parts = buildCell(root, kNormal);
    wire(root.addComponent<RewardPackElement>(), parts);
  });
}

}  // namespace content
