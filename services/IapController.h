// The template's purchase layer, on the hub's iapController: registers the catalogue's store packs
// with the purchase service and retries its initialisation every 5 s, buys packs with money, with a
// rewarded video or with in-game currency, answers the service's callbacks, reports prices, and
// restores purchases on Apple's platforms. A purchase is announced on the event bus, on the message
// router and to analytics; it grants nothing by itself. Nothing in this game calls Init, so here
// every price is the catalogue's default. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/transient.h"
#include "sdk/store.h"
#include "services/IAPDatabase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IapController : public engine::Behaviour<IapController> {
 public:
  using InitSuccess = std::function<void()>;
  using Action = std::function<void()>;

  static constexpr float kRetrySeconds = 5;  // game time between initialisation requests

  bool isInited = false;                       // set by the initialised callback
  std::shared_ptr<IAPDatabase> inappDatabase;  // the catalogue, set by the scene
  InitSuccess onInitSuccess;                   // run by the initialised callback

  // Run when a store purchase cannot start offline or its pack is not in the catalogue.
  void SetActBuyFault(Action action) { state_.value.actBuyFault = std::move(action); }
  // Linked into the matching pack at each purchase.
  void SetActBuySuccess(Action action) { state_.value.actBuySuccess = std::move(action); }

  // Registers the store packs (a sale pack's sale product too), asks the store to initialise and
  // starts the retry routine.
  void Init();
  bool IsInitialized() const;
  InAppStatus CheckProductAvailable(const std::string& productId) const;
  // Preference "ProductID:<id>" is 1; nothing in the template writes it.
  static bool HaveProductIDCache(const std::string& productId);

  // A store pack: starts its purchase; offline, a fly-up hint and actBuyFault.
  void BuyProduct(TypePackIAP typePack);
  // A pack paid with a video, currency or nothing: posts the purchase events as its kind says.
  void BuyProductNotInapp(TypePackIAP typePack);

  // The store's details of that product once initialised; none before or for an unknown id.
  std::optional<sdk::ProductMetadata> GetPackInfo(const std::string& idIAPPack) const;
  // The localised price, or "?".
  std::string GetPrice(const std::string& idIAPPack) const;
  // "?" for a kind with no store pack; the pack's defaultPrice until the store knows the product.
  std::string GetPrice(TypePackIAP typePack) const;
  // The same for the pack's sale product.
  std::string GetPriceSale(TypePackIAP typePack) const;
  // The currency price of a pack not sold through the store; 0 for a kind the catalogue lacks.
  int32_t GetPriceNotInapp(TypePackIAP typePack) const;

  // Apple's platforms only; the result shows in the confirm box.
  void RestorePurchases();
  void OnRestoreFinished(bool result);

  void ProcessPurchaseSuccess(const sdk::PurchaseEventArgs& e);
  // The purchase announcements: both bus events, the message and the analytics event.
  void ProcessEventSuccess(const sdk::Product& product);
  void OnDeferred(const sdk::Product&) {}
  // "No video at the moment!" rising at the pointer.
  static void ShowNoVideoText();

  // The purchase service's callbacks.
  void OnInitializeFailed(sdk::InitializationFailureReason reason);
  void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message);
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& e);
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason);
  void OnInitialized(std::shared_ptr<sdk::StoreController> controller,
                     std::shared_ptr<sdk::ExtensionProvider> extensions);

 private:
  engine::Routine AutoInit();
  // The product the store knows under that id once initialised, or null.
  std::shared_ptr<const sdk::Product> StoreProduct(const std::string& id) const;

  struct State {
    std::optional<sdk::ConfigurationBuilder> builder;  // made by Init, reused by every retry
    std::shared_ptr<sdk::StoreListener> listener;      // hands the service's answers to this component
    std::shared_ptr<sdk::StoreController> m_Controller;
    std::shared_ptr<sdk::AppleExtensions> m_AppleExtensions;
    bool m_IsGooglePlayStoreSelected = false;  // nothing reads it
    bool m_PurchaseInProgress = false;         // nothing sets or reads it
    Action actBuyFault;
    Action actBuySuccess;
  };
  engine::Transient<State> state_;
};
