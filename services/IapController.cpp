/*
 * Drives purchases through the store service for one component. Init registers the catalogue's
 * products and asks the store to start, and a routine repeats that request until the store's
 * answer fills the shared state. Price queries and purchases find their products through that
 * state and fall back to defaults or do nothing while it is empty. The store answers through a
 * listener that holds a Ref to the component, and a processed purchase becomes events, a message
 * and an analytics record. Packs not sold through the store skip all this and post the events
 * themselves.
 */
#include "services/IapController.h"

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/baselib/GameEvent.h"
#include "core/baselib/GameUtils.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "sdk/reachability.h"
#include "services/AnalyticsController.h"
#include "ui/ConfirmBox.h"
#include "ui/ScreenPlacement.h"

namespace {

sdk::Store& Store() { return sdk::Store::defaultInstance(); }

// Hands the service's answers to the controller while it lives. A purchase that reaches no
// controller is answered Pending, for the store to hand over again, so it is not lost.
class ControllerListener final : public sdk::StoreListener {
 public:
  explicit ControllerListener(IapController& owner) : owner_(&owner) {}

  void OnInitializeFailed(sdk::InitializationFailureReason reason) override {
    if (IapController* c = owner_.get()) c->OnInitializeFailed(reason);
  }
  void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) override {
    if (IapController* c = owner_.get()) c->OnInitializeFailed(reason, message);
  }
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& e) override {
    IapController* c = owner_.get();
    return c ? c->ProcessPurchase(e) : sdk::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override {
    if (IapController* c = owner_.get()) c->OnPurchaseFailed(product, reason);
  }
  void OnInitialized(std::shared_ptr<sdk::StoreController> controller,
                     std::shared_ptr<sdk::ExtensionProvider> extensions) override {
    if (IapController* c = owner_.get()) c->OnInitialized(std::move(controller), std::move(extensions));
  }

 private:
  // The listener is shared with the store and can outlive the component, so the callbacks ask this
  // Ref anew and handle null.
  engine::Ref<IapController> owner_;
};

// Both purchase events carry the product id, or for a pack not sold through the store its kind's
// name, as text.
void PostPurchaseEvent(EventID id, const std::string& text) { EventDispatcher::Instance().PostEvent(id, text); }

// A white hint rising from where the player touched (the middle of the screen without a touch).
void FlyUpAtPointer(const std::string& text) {
  // Without a hub or its effects controller the hint is dropped silently, so callers need no check
  // of their own.
  GameController* hub = GameController::Instance.get();
  MoneyEffectController* effects = hub ? hub->moneyEffectController.get() : nullptr;
  if (!effects) return;
  // With several pointers down, the first one places the text. The division by 2.f keeps halves: a
  // 1125 x 2000 screen without a touch gives (562.5, 1000).
  const auto& pointers = engine::Input::pointers();
  const engine::Vec2 screen = pointers.empty()
                                  ? engine::Vec2{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f}
                                  : pointers.front().position;
  effects->SpawnEffectText_FlyUp(WorldPointOfScreen(screen), text, engine::Color::white(), true);
}

bool IsApplePlatform(sdk::DevicePlatform platform) {
  return platform == sdk::DevicePlatform::IPhone || platform == sdk::DevicePlatform::MacOS;
}

}  // namespace

void IapController::Init() {
  State& s = state_.value;
  sdk::PurchasingModule module = Store().StandardPurchasingModule();
  module.simulatedStoreDialogMode = sdk::SimulatedStoreDialogMode::StandardUser;
  // Calling emplace discards any builder from an earlier Init, so products are not added on top of
  // an old list.
  s.builder.emplace(module);
  s.m_IsGooglePlayStoreSelected =
      Store().Platform() == sdk::DevicePlatform::Android && module.appStore == sdk::kGooglePlay;
  // Registers one product under the same id for both stores, so a single catalogue id is enough
  // for later lookups.
  auto add = [&](const std::string& id, sdk::ProductType type) {
    s.builder->AddProduct(id, type, {{sdk::kAppleAppStore, id}, {sdk::kGooglePlay, id}});
  };
  if (inappDatabase) {
    for (const IAPPack& pack : inappDatabase->lstPacksInapp) {
      add(pack.ProductID(), pack.productType);
      // A sale pack yields two products. Both must be registered, because GetPriceSale looks up
      // the second id and ProcessEventSuccess accepts either.
      if (pack.isSale) add(pack.ProductID_Origin(), pack.productType);
    }
  } else {
    engine::log::error("The purchase layer \"{}\" has no catalogue set; the store is asked for no products", name());
  }
  // Kept in the state because AutoInit passes the same listener and builder again on its retries;
  // both have to be set before that routine starts.
  s.listener = std::make_shared<ControllerListener>(*this);
  Store().Initialize(s.listener, *s.builder);
  startRoutine(AutoInit());
}

engine::Routine IapController::AutoInit() {
  // The first pass runs inside Init, so with the network up a second request follows the first.
  while (true) {
    // The initialised check sits inside the network check, so an offline pass just waits. If the
    // network returns 7 s after Init, the passes at about 0 and 5 s do nothing and the one at
    // about 10 s sends the request.
    if (sdk::Reachability::defaultInstance().isReachable()) {
      if (IsInitialized()) co_return;
      Store().Initialize(state_.value.listener, *state_.value.builder);
    }
    co_await engine::waitSeconds(kRetrySeconds);
  }
}

// Both pointers are required. RestorePurchases relies on this when it uses the extensions without
// a check of its own, and StoreProduct when it uses the controller.
bool IapController::IsInitialized() const { return state_.value.m_Controller && state_.value.m_AppleExtensions; }

std::shared_ptr<const sdk::Product> IapController::StoreProduct(const std::string& id) const {
  if (!IsInitialized()) return nullptr;
  return state_.value.m_Controller->WithID(id);
}

// The preference must be exactly 1; a missing entry or another number counts as not owned.
bool IapController::HaveProductIDCache(const std::string& productId) {
  return engine::Engine::current().prefs().getInt("ProductID:" + productId, 0) == 1;
}

// The stored flag alone decides before initialisation. Afterwards the store must know the product
// first: an id with flag 1 is Owned before, but NotAvailable once the store is up and does not
// list it. For a listed product either a receipt or the flag is enough.
InAppStatus IapController::CheckProductAvailable(const std::string& productId) const {
  if (!IsInitialized()) return HaveProductIDCache(productId) ? InAppStatus::Owned : InAppStatus::NotAvailable;
  auto product = StoreProduct(productId);
  if (!product) return InAppStatus::NotAvailable;
  return product->hasReceipt || HaveProductIDCache(productId) ? InAppStatus::Owned : InAppStatus::NotOwned;
}

// Stores the service's objects, tells the waiting code, then marks packs that have receipts. The
// order matters to onInitSuccess: it can already query prices if both objects arrived, but on the
// first initialisation it runs before isInited is true and before the scan has marked any pack.
void IapController::OnInitialized(std::shared_ptr<sdk::StoreController> controller,
                                  std::shared_ptr<sdk::ExtensionProvider> extensions) {
  State& s = state_.value;
  engine::log::info("==================== OnInitialized");
  s.m_Controller = std::move(controller);
  s.m_AppleExtensions = extensions ? extensions->GetAppleExtensions() : nullptr;
  if (s.m_AppleExtensions)
    s.m_AppleExtensions->RegisterPurchaseDeferredListener(
        [self = engine::Ref<IapController>(this)](const sdk::Product& item) {
          if (IapController* c = self.get()) c->OnDeferred(item);
        });
  if (onInitSuccess) onInitSuccess();
  // This flag is set even when the extensions are null, whereas IsInitialized is then still false;
  // the two are not interchangeable.
  isInited = true;
  // The receipt scan: owned non-consumables are marked bought. A product the store does not know
  // ends the scan; the packs after it keep their stored flags.
  if (!inappDatabase || !s.m_Controller) return;
  // Uses the controller directly instead of StoreProduct, so the scan also runs without the
  // extensions. The loop takes references because SetIsBought has to act on the catalogue's own
  // packs.
  for (IAPPack& pack : inappDatabase->lstPacksInapp) {
    if (pack.productType != sdk::ProductType::NonConsumable) continue;
    auto product = s.m_Controller->WithID(pack.ProductID());
    if (!product) {
      engine::log::error("The store does not know {}; the receipt scan stops there", pack.ProductID());
      return;
    }
    engine::log::info("pack {} ============ {}", pack.shortID, product->hasReceipt ? "True" : "False");
    // The scan only ever sets the mark; a product without a receipt leaves the pack's flag as it
    // was.
    if (product->hasReceipt) pack.SetIsBought(true);
  }
}

// Only logs the reason. Another attempt comes from AutoInit, which keeps its own timer and does
// not depend on this callback.
void IapController::OnInitializeFailed(sdk::InitializationFailureReason reason) {
  switch (reason) {
    case sdk::InitializationFailureReason::PurchasingUnavailable: engine::log::info("IAP PurchasingUnavailable"); break;
    case sdk::InitializationFailureReason::NoProductsAvailable: engine::log::info("IAP NoProductsAvailable"); break;
    case sdk::InitializationFailureReason::AppNotKnown: engine::log::info("IAP AppNotKnown"); break;
  }
}

void IapController::OnInitializeFailed(sdk::InitializationFailureReason, const std::string&) {
  state_.value.m_PurchaseInProgress = false;
}

// Complete tells the store that the purchase has been dealt with, so the announcements are made
// before it is returned.
sdk::PurchaseProcessingResult IapController::ProcessPurchase(const sdk::PurchaseEventArgs& e) {
  const sdk::Product& product = *e.purchasedProduct;
  engine::log::info("ProcessPurchase: {}", product.definition.id);
  ProcessEventSuccess(product);
  return sdk::PurchaseProcessingResult::Complete;
}

void IapController::ProcessPurchaseSuccess(const sdk::PurchaseEventArgs& e) {
  if (e.purchasedProduct) ProcessEventSuccess(*e.purchasedProduct);
}

// Announces a purchase in a fixed order: the first event, the link to the pack, the second event,
// the router message, analytics. Whatever reacts to the second event therefore finds the success
// action already on the pack, while a handler of the first event does not. A missing catalogue
// skips only the link.
void IapController::ProcessEventSuccess(const sdk::Product& product) {
  const std::string& id = product.definition.id;
  PostPurchaseEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, id);
  if (!inappDatabase) {
    engine::log::info("====== inappDatabase ========== null");
  } else {
    engine::log::info("Non comsume Back -======================");
    for (IAPPack& pack : inappDatabase->lstPacksInapp) {
      // A sale pack's sale product carries the id it was registered under.
      if (pack.ProductID() == id || (pack.isSale && pack.ProductID_Origin() == id)) {
        pack.SetActClaimDone(state_.value.actBuySuccess);
        break;
      }
    }
  }
  PostPurchaseEvent(EventID::BUY_PRODUCT_SUCCESS, id);
  GameUtils::RaiseMessage(GameEvent::OnIAPSucsses{id});
  ::AnalyticsController::LogBuyInapp(id, "");
}

// A failure reported by the store ends in the log; actBuyFault belongs to the refusals BuyProduct
// makes before a purchase starts.
void IapController::OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) {
  engine::log::info("Purchase of {} failed: {}", product.definition.id, sdk::ToString(reason));
}

// Checks run from cheapest to latest: the pack, the network, then the store's product. The first
// two failures run actBuyFault, if set. A purchase that does start answers later through
// ProcessPurchase or OnPurchaseFailed.
void IapController::BuyProduct(TypePackIAP typePack) {
  State& s = state_.value;
  IAPPack* pack = inappDatabase ? inappDatabase->GetPack(typePack) : nullptr;
  if (!pack) {
    if (s.actBuyFault) s.actBuyFault();
    return;
  }
  if (!sdk::Reachability::defaultInstance().isReachable()) {
    FlyUpAtPointer("No Internet Connection!");
    if (s.actBuyFault) s.actBuyFault();
    return;
  }
  // Not initialised yet: nothing happens; the outcome of a started purchase comes later.
  auto product = StoreProduct(pack->ProductID());
  if (product && product->availableToPurchase) s.m_Controller->InitiatePurchase(*product);
}

// The first event goes out before the lookup, so it is posted even for a kind the catalogue lacks.
// The second depends on typeBuy: at once for Inapp, Free and Event, after the reward for Video,
// and not from here for Diamod and Coin.
void IapController::BuyProductNotInapp(TypePackIAP typePack) {
  const std::string packName = TypePackIAPName(typePack);
  PostPurchaseEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, packName);
  IAPPack* item = inappDatabase ? inappDatabase->GetPackNotInapp(typePack) : nullptr;
  if (!item) return;
  switch (item->typeBuy) {
    case TypeBuy::Diamod:
    case TypeBuy::Coin: break;
    case TypeBuy::Video:
      // The reward callback owns a copy of packName, since the video can end long after this call
      // has returned. Without a hub or ads controller no second event follows.
      if (GameController* hub = GameController::Instance.get(); hub && hub->adsController)
        hub->adsController->ShowVideoReward([packName] { PostPurchaseEvent(EventID::BUY_PRODUCT_SUCCESS, packName); },
                                            &IapController::ShowNoVideoText, [] {}, "none", "");
      break;
    case TypeBuy::Inapp:
    case TypeBuy::Free:
    case TypeBuy::Event: PostPurchaseEvent(EventID::BUY_PRODUCT_SUCCESS, packName); break;
  }
}

void IapController::ShowNoVideoText() { FlyUpAtPointer("No video at the moment!"); }

std::optional<sdk::ProductMetadata> IapController::GetPackInfo(const std::string& idIAPPack) const {
  auto product = StoreProduct(idIAPPack);
  if (!product) return std::nullopt;
  return product->metadata;
}

// The answer "?" covers both a store that is not ready and an id it does not know.
std::string IapController::GetPrice(const std::string& idIAPPack) const {
  auto product = StoreProduct(idIAPPack);
  return product ? product->metadata.localizedPriceString : "?";
}

// Has two fallbacks: "?" when there is no pack to ask about, and the pack's own defaultPrice when
// only the store's product is missing.
std::string IapController::GetPrice(TypePackIAP typePack) const {
  const IAPPack* pack = inappDatabase ? inappDatabase->GetPack(typePack) : nullptr;
  if (!pack) return "?";
  auto product = StoreProduct(pack->ProductID());
  return product ? product->metadata.localizedPriceString : pack->defaultPrice;
}

// Looks up the origin id but shares defaultPrice with GetPrice, so until the store answers both
// show the same text.
std::string IapController::GetPriceSale(TypePackIAP typePack) const {
  const IAPPack* pack = inappDatabase ? inappDatabase->GetPack(typePack) : nullptr;
  if (!pack) return "?";
  auto product = StoreProduct(pack->ProductID_Origin());
  return product ? product->metadata.localizedPriceString : pack->defaultPrice;
}

// A result of 0 can mean a missing catalogue, a missing pack or a pack whose price is 0.
int32_t IapController::GetPriceNotInapp(TypePackIAP typePack) const {
  const IAPPack* pack = inappDatabase ? inappDatabase->GetPackNotInapp(typePack) : nullptr;
  return pack ? pack->price : 0;
}

void IapController::RestorePurchases() {
  if (!IsInitialized()) {
    engine::log::info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const sdk::DevicePlatform platform = Store().Platform();
  // Checked after initialisation, so on another platform an uninitialised store is the reason that
  // gets logged.
  if (!IsApplePlatform(platform)) {
    engine::log::info("RestorePurchases FAIL. Not supported on this platform. Current = {}", sdk::ToString(platform));
    return;
  }
  engine::log::info("RestorePurchases started ...");
  state_.value.m_AppleExtensions->RestoreTransactions([self = engine::Ref<IapController>(this)](bool result) {
    if (IapController* c = self.get()) c->OnRestoreFinished(result);
  });
}

void IapController::OnRestoreFinished(bool result) {
  engine::log::info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                    result ? "True" : "False");
  // Setup may yield null; the result is then only in the log.
  if (ConfirmBox* box = ConfirmBox::Setup())
    box->AddMessageYes("Noti", result ? "Restore Successful" : "Restore Fail", [] {});
}
