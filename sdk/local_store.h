// The purchase service's stand-in: a store that knows the products its settings list, answers on a
// later frame, asks about each purchase in its own "TEST STORE" dialog (or answers as the settings
// say), and keeps the non-consumables bought in "store-purchases.json" in the data folder, as a
// store account would, so a later start finds their receipts. Product look-ups read the product
// list the initialisation handed over and are not service calls; everything else is recorded.
//
// Settings section "store" (every field optional):
//   "delay", "delivery": every answer ("worker" is refused: the service answers on the main thread)
//   "initialize": "success" (default), "purchasing_unavailable", "no_products_available" or
//                 "app_not_known": the answer of every initialisation
//   "products":   an object of product id: localised price text; the store knows only these. Without
//                 it the store knows every product it is configured with, at "$0.99"
//   "purchase":   "ask" (default: the dialog waits for storeBuyBtn or storeCancelBtn), "approve",
//                 "cancel", "fail" (with "fail_reason", default "payment_declined") or "deferred"
//                 (the Apple-store extension's deferred listener hears of it, nothing else)
//   "restore":    the answer of a restore, true (default) or false
//   "platform":   "android" (default), "iphone" or "macos": the device the purchase layer sees
#pragma once

#include "sdk/store.h"

#include <filesystem>
#include <set>

namespace sdk {

class LocalStore final : public Store {
 public:
  // The stand-in behind Store::defaultInstance().
  static LocalStore& instance();

  PurchasingModule StandardPurchasingModule() const override;
  void Initialize(std::shared_ptr<StoreListener> listener, const ConfigurationBuilder& builder) override;
  DevicePlatform Platform() const override;

  // The ids of the products the store account owns, as kept in the running engine's data folder;
  // a damaged file is moved aside and reads as none.
  static std::set<std::string> OwnedProducts();
  static constexpr const char* kOwnedFile = "store-purchases.json";
};

}  // namespace sdk
