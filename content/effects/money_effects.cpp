// "Effects/MoneyEffect": a root that fades, and under it the part that pops and moves with an
// item icon, an amount beside it and a line of text; each chain shows the parts it needs.
#include "content/effects/effects.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/MoneyEffectController.h"

namespace content {
namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
// The hints rise in white, green or red over any screen, the pale menus included: a soft dark
// shadow keeps every one of them legible.
constexpr engine::Color kTextShadow{0.16f, 0.10f, 0.22f, 0.85f};

void buildMoneyEffect(engine::GameObject& root) {
  using engine::ui::RectDef;
  root.setActive(false);  // the pool hands effects out inactive; a spawn activates one
  engine::ui::place(root, RectDef::at(kCentre, {0, 0}, {600, 150}));
  auto& effect = root.addComponent<MoneyEffect>();
  effect.canvasGroup = &root.addComponent<engine::CanvasGroup>();
  engine::GameObject& move = engine::ui::element(root, "Move", RectDef::at(kCentre, {0, 0}, {600, 150}));
  effect.childObj = move.getComponent<engine::RectTransform>();
  engine::GameObject& icon = engine::ui::element(move, "Icon", RectDef::at(kCentre, {-70, 0}, {96, 96}));
  effect.iconItem = &engine::ui::image(icon, {});
  engine::GameObject& amount = engine::ui::element(move, "Amount", RectDef::at(kCentre, {70, 0}, {220, 100}));
  effect.addValueTxt = &engine::ui::label(amount, "", ui::text(64, engine::Color::white()));
  effect.addValueTxt->shadow = kTextShadow;
  engine::GameObject& text = engine::ui::element(move, "Text", RectDef::at(kCentre, {0, 0}, {1000, 120}));
  effect.textContent = &engine::ui::label(text, "", ui::text(60, engine::Color::white()));
  effect.textContent->shadow = kTextShadow;
}

}  // namespace

void registerEffectTemplates() {
  engine::Resources::registerTemplate(std::string(kMoneyEffectTemplate), &buildMoneyEffect);
}

MoneyEffectController& buildMoneyEffects(engine::GameObject& hub) {
  engine::GameObject& holder = engine::GameObject::create("MoneyEffectController", &hub);
  auto& canvas = holder.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = 20000;
  auto& controller = holder.addComponent<MoneyEffectController>();
  controller.moneyEffectPrefab = TemplateRef{std::string(kMoneyEffectTemplate)};
  engine::GameObject& pool = engine::GameObject::create("EffectPool", &holder);
  pool.addComponent<engine::RectTransform>().stretchToParent();
  controller.parentPool = &pool;
  return controller;
}

}  // namespace content
