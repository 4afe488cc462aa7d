// The purchase service's own helpers: the configuration builder and the names of its values.
#include "sdk/store.h"

#include <algorithm>

namespace sdk {

// Ids stay unique and keep the place of their first adding: "a", "b", then "a" again leaves two
// entries, the new "a" still first.
void ConfigurationBuilder::AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds) {
  auto same = std::find_if(products_.begin(), products_.end(), [&](const auto& p) { return p.id == id; });
  // The search has to come before this, since id is moved from here and can no longer be compared.
  ProductConfiguration product{std::move(id), type, std::move(storeIds)};
  // A replacement overwrites the whole entry, so store ids from the earlier call are dropped, not
  // merged.
  if (same != products_.end())
    *same = std::move(product);
  else
    products_.push_back(std::move(product));
}

// Returns a string literal, so the pointer stays valid for the whole run and is not the caller's
// to free.
const char* ToString(ProductType type) {
  switch (type) {
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    case ProductType::Consumable: break;
  }
  // Reached for Consumable and for a value outside the enumerators, so the result is never null.
  return "Consumable";
}

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    case InitializationFailureReason::PurchasingUnavailable: break;
  }
  return "PurchasingUnavailable";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    // With no default label, compilers that check enum switches can warn when a new reason lacks a
    // name.
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

const char* ToString(DevicePlatform platform) {
  switch (platform) {
    case DevicePlatform::IPhone: return "iPhone";
    case DevicePlatform::MacOS: return "macOS";
    case DevicePlatform::Android: break;
  }
  return "Android";
}

}  // namespace sdk
