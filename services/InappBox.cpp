/*
 * Loads the shop popup once, redraws its rows on activation, and pairs the banner's removal in
 * Show with its return through the close action.
 */
#include "services/InappBox.h"

#include "core/GameController.h"
#include "core/PathPrefabs.h"

namespace {

AdsController* Ads() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->adsController.get() : nullptr;
}

}  // namespace

InappBox* InappBox::Setup() { return LoadBoxOnce(instance, PathPrefabs::SHOP_BOX); }

void InappBox::Show() {
  BaseBox::Show();
  if (AdsController* ads = Ads()) ads->DestroyBanner();
  OnCloseBox = [box = engine::Ref<InappBox>(this)] {
    if (InappBox* self = box.get()) self->RestoreBanner();
  };
}

void InappBox::InitData() {
  // Rows whose reference is empty are skipped, so the list may contain gaps.
  for (const auto& row : lsPackItem)
    if (IAPItem* item = row.get()) item->UpdateUI();
}

void InappBox::RestoreBanner() {
  if (AdsController* ads = Ads()) ads->ShowBanner();
  OnCloseBox = nullptr;
}
