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

void buildMoneyEffect(engine::GameObject& root) {
  root.setActive(false);  // the pool hands effects out inactive; a spawn activates one
  ui::place(root, kCentre, {0, 0}, {600, 150});
  auto& effect = root.addComponent<MoneyEffect>();
  effect.canvasGroup = &root.addComponent<engine::CanvasGroup>();
  engine::GameObject& move = ui::object("Move", &root);
  effect.childObj = &ui::place(move, kCentre, {0, 0}, {600, 150});
  engine::GameObject& icon = ui::object("Icon", &move);
  ui::place(icon, kCentre, {-70, 0}, {96, 96});
  effect.iconItem = &ui::image(icon, nullptr, engine::Color::white());
  engine::GameObject& amount = ui::object("Amount", &move);
  ui::place(amount, kCentre, {70, 0}, {220, 100});
  effect.addValueTxt = &ui::label(amount, "", 64, engine::Color::white());
  engine::GameObject& text = ui::object("Text", &move);
  ui::place(text, kCentre, {0, 0}, {1000, 120});
  effect.textContent = &ui::label(text, "", 60, engine::Color::white());
}

}  // namespace

void registerEffectTemplates() {
  engine::Resources::registerTemplate(std::string(kMoneyEffectTemplate), &buildMoneyEffect);
}

MoneyEffectController& buildMoneyEffects(engine::GameObject& hub) {
  engine::GameObject& holder = ui::object("MoneyEffectController", &hub);
  auto& canvas = holder.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = 20000;
  auto& controller = holder.addComponent<MoneyEffectController>();
  controller.moneyEffectPrefab = TemplateRef{std::string(kMoneyEffectTemplate)};
  engine::GameObject& pool = ui::object("EffectPool", &holder);
  pool.addComponent<engine::RectTransform>().stretchToParent();
  controller.parentPool = &pool;
  return controller;
}

}  // namespace content
