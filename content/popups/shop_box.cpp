// "UI/ShopBox": the dialog panel titled "Shop" with one row per pack of the purchase catalogue, the
// store packs first: the pack's picture, its title and name, and a buy button that shows the store
// price (or how a pack not sold through the store is paid). The corner button closes the shop.
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "services/IAPDatabase.h"
#include "services/InappBox.h"

#include <cmath>
#include <string>

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::RectDef;

constexpr float kRowHeight = 190;
constexpr float kRowGap = 22;
constexpr float kRowsTop = 190;  // below the title
// A row: a lilac tint of the dialog's panel; its buy button in the dialog's own two styles, the
// pink one for a store price.
constexpr engine::ui::PanelStyle kRow{.color = Color::fromRgb(0xF6EEF8), .cornerRadius = 28, .spriteSize = 96};
constexpr engine::ui::PanelStyle kSaleBadge{.color = Color::fromRgb(0xE5484D), .cornerRadius = 28, .spriteSize = 96};

// What the buy button says for a pack the store does not sell; a store pack's label is its price.
std::string PaidHow(const IAPPack& pack) {
  switch (pack.typeBuy) {
    case TypeBuy::Video: return "Watch";
    case TypeBuy::Coin: return std::to_string(pack.price) + " coins";
    case TypeBuy::Diamod: return std::to_string(pack.price) + " gems";
    case TypeBuy::Free: return "Free";
    case TypeBuy::Event: return "Event";
    case TypeBuy::Inapp: break;
  }
  return pack.defaultPrice;
}

IAPItem& BuildRow(GameObject& parent, const IAPPack& pack, int index) {
  namespace b = engine::ui;
  GameObject& row =
      b::element(parent, "Row" + std::to_string(index + 1) + "_" + TypePackIAPName(pack.type),
                 RectDef::at({0.5f, 1}, {0, -kRowsTop - index * (kRowHeight + kRowGap)}, {860, kRowHeight}));
  b::panel(row, kRow);
  b::image(b::element(row, "icon", RectDef::at({0, 0.5f}, {24, 0}, {150, 150})),
           {.sprite = pack.icon, .preserveAspect = true});
  b::label(b::element(row, "txtTitle", RectDef::at({0, 0.5f}, {200, 30}, {370, 70})), pack.tittle,
           ui::text(44, ui::kInk, engine::TextAlign::Left));
  b::label(b::element(row, "txtName", RectDef::at({0, 0.5f}, {200, -36}, {370, 56})), pack.namePack,
           ui::text(34, ui::kInk.withAlpha(0.7f), engine::TextAlign::Left));

  const bool store = pack.typeBuy == TypeBuy::Inapp;
  engine::Button& buy =
      b::button(row, {.name = "btBuy", .rect = RectDef::at({1, 0.5f}, {-24, 0}, {260, 120}), .text = PaidHow(pack)},
                store ? ui::kDialog.primaryButton : ui::kDialog.secondaryButton);
  if (pack.isSale && pack.percentSale > 0) {
    GameObject& badge = b::element(row, "saleBadge", RectDef::at({1, 1}, {-200, 26}, {140, 64}));
    b::panel(badge, kSaleBadge).raycastTarget = false;
    b::label(b::element(badge, "txtSale", RectDef::fill()),
             "-" + std::to_string(static_cast<int>(std::lround(pack.percentSale))) + "%", ui::text(34, Color::white()));
  }

  auto& item = row.addComponent<IAPItem>();
  item.typePack = pack.type;
  item.btBuy = &buy;
  GameObject* price = buy.gameObject().transform().find("Label");
  price->setName("txtPriceInapp");
  item.txtPriceInapp = price->getComponent<engine::Text>();
  return item;
}

void buildShopBox(GameObject& root) {
  root.setActive(false);
  const auto catalogue = engine::Engine::current().resources().loadData<IAPDatabase>("Data/IAPDatabase");
  const size_t rows = catalogue ? catalogue->lstPacksInapp.size() + catalogue->lstPacksNotInapp.size() : 0;
  const engine::ui::Dialog dialog = engine::ui::dialog(
      root, {.title = "Shop", .panelHeight = kRowsTop + rows * (kRowHeight + kRowGap) + 60, .closeButton = "closeBtn"},
      ui::kDialog);
  dialog.message->gameObject().setActive(false);
  auto& box = root.addComponent<InappBox>();
  box.isPopup = true;
  box.mainPanel = dialog.mainPanel;
  dialog.closeButton->onClick.addPersistentListener(
      engine::Ref<engine::Component>(&box), [](engine::Component& target) { static_cast<InappBox&>(target).Close(); });
  if (!catalogue) return;
  int index = 0;
  for (const auto* list : {&catalogue->lstPacksInapp, &catalogue->lstPacksNotInapp})
    for (const IAPPack& pack : *list)
      box.lsPackItem.push_back(&BuildRow(dialog.mainPanel->gameObject(), pack, index++));
}

}  // namespace

void registerShopBox() { engine::Resources::registerTemplate(PathPrefabs::SHOP_BOX, &buildShopBox); }

}  // namespace content
