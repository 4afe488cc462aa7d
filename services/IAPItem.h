// One row of the shop: bound to a pack kind, it shows the pack's store price and buys the pack on a
// click, through the store or, for a pack paid otherwise, as its kind says.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/IAPDatabase.h"

#include <memory>

class IapController;

class IAPItem : public engine::Behaviour<IAPItem> {
 public:
  TypePackIAP typePack = TypePackIAP::NoAds1;  // set by the template
  engine::Ref<engine::Text> txtPriceInapp;
  engine::Ref<engine::Button> btBuy;

  void Init() { UpdateUI(); }
  // Finds the row's pack on first need; a store pack's label shows its price.
  void UpdateUI();
  void OnClickBuy();
  // The row's pack, or null when the catalogue has none of its kind.
  const IAPPack* Pack() const { return state_.value.IAPpack; }

  // Binds the buy button and refreshes the row whenever the language changes.
  void start() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(txtPriceInapp);
    v(btBuy);
  }

 private:
  static IapController* Controller();

  struct State {
    std::shared_ptr<IAPDatabase> catalogue;  // keeps the pack alive
    IAPPack* IAPpack = nullptr;
  };
  engine::Transient<State> state_;
};
