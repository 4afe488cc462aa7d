// The template's shop ("UI/ShopBox"): a popup of pack rows, each showing its pack's price and buying
// it on a click. The banner ad goes while the shop is open and comes back once when it closes.
#pragma once

#include "core/BaseBox.h"
#include "services/IAPItem.h"

#include <vector>

class InappBox : public engine::Behaviour<InappBox, BaseBox> {
 public:
  static inline engine::Ref<InappBox> instance;

  std::vector<engine::Ref<IAPItem>> lsPackItem;  // the rows, set by the template

  // Loads the template once and keeps the box; does not show it. Null when the template is missing.
  static InappBox* Setup();
  // Shows the shop (its activation refreshes every row) and takes the banner away until it closes.
  void Show() override;
  // Every activation: InitData.
  void OnStart() override { InitData(); }
  void InitData();
  // The close action Show stores: the banner again, once.
  void RestoreBanner();

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    for (auto& row : lsPackItem) v(row);
  }
};
