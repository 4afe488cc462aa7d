#include "services/IAPItem.h"

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "services/IapController.h"

IapController* IAPItem::Controller() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->iapController.get() : nullptr;
}

void IAPItem::start() {
  if (engine::Button* button = btBuy.get()) button->onClick.addListener([this] { OnClickBuy(); });
  // Tied to this row: a row destroyed with its shop is dropped from the bus, never called.
  EventDispatcherExtension::RegisterListener(*this, EventID::CHANGE_LANGUAGE, [this](const std::any&) { UpdateUI(); });
}

void IAPItem::UpdateUI() {
  State& s = state_.value;
  if (!s.IAPpack) {
    IapController* controller = Controller();
    if (!controller || !controller->inappDatabase) return;
    s.catalogue = controller->inappDatabase;
    // The store list first, then the packs paid otherwise, so that every row of the shop can buy.
    s.IAPpack = s.catalogue->GetPackAll(typePack);
    if (!s.IAPpack) return;
  }
  if (s.IAPpack->typeBuy != TypeBuy::Inapp) return;
  if (engine::Text* label = txtPriceInapp.get()) {
    label->gameObject().setActive(true);
    if (IapController* controller = Controller()) label->text = controller->GetPrice(typePack);
  }
}

void IAPItem::OnClickBuy() {
  const IAPPack* pack = state_.value.IAPpack;
  IapController* controller = Controller();
  if (!pack || !controller) return;
  if (pack->typeBuy == TypeBuy::Inapp)
    controller->BuyProduct(typePack);
  else
    controller->BuyProductNotInapp(typePack);
}
