/*
 * Derives a pack's store ids from the package name and shortID, and keeps its bought flag in the
 * preferences.
 */
#include "services/IAPPack.h"

#include "core/Config.h"
#include "engine/scene/engine.h"

namespace {

// Built from the product id, not the kind, so packs with the same shortID share one flag.
std::string BoughtKey(const IAPPack& pack) { return "Is_Buy_" + pack.ProductID(); }

}  // namespace

std::string IAPPack::ProductID() const { return std::string(Config::package_name) + "." + shortID; }

std::string IAPPack::ProductID_Origin() const { return ProductID() + "." + SALE; }

bool IAPPack::IsBought() const { return engine::Engine::current().prefs().getInt(BoughtKey(*this), 0) == 1; }

void IAPPack::SetIsBought(bool value) {
  auto& prefs = engine::Engine::current().prefs();
  prefs.setInt(BoughtKey(*this), value ? 1 : 0);
  prefs.save();
}

int32_t IAPPack::GetAmount(Item itmName) const {
  auto it = itemsResult.find(itmName);
  return it == itemsResult.end() ? 0 : it->second;
}
