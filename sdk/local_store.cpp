#include "sdk/local_store.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "sdk/reachability.h"
#include "sdk/stand_in.h"
#include "sdk/store_dialog.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace sdk {
namespace {

constexpr const char* kService = "store";
constexpr const char* kDefaultPrice = "$0.99";
constexpr size_t kOwnedFileMaxBytes = 64 * 1024;  // thousands of product ids

struct StoreSettings {
  enum class Purchase { Ask, Approve, Cancel, Fail, Deferred };
  Delivery delivery;
  std::optional<InitializationFailureReason> initializeFailure;             // none: success
  std::optional<std::map<std::string, std::string, std::less<>>> products;  // id -> price text; none: every one
  Purchase purchase = Purchase::Ask;
  PurchaseFailureReason failReason = PurchaseFailureReason::PaymentDeclined;
  bool restore = true;
  DevicePlatform platform = DevicePlatform::Android;
};

PurchaseFailureReason failReasonNamed(const std::string& name) {
  static const std::map<std::string, PurchaseFailureReason, std::less<>> kNames{
      {"purchasing_unavailable", PurchaseFailureReason::PurchasingUnavailable},
      {"existing_purchase_pending", PurchaseFailureReason::ExistingPurchasePending},
      {"product_unavailable", PurchaseFailureReason::ProductUnavailable},
      {"signature_invalid", PurchaseFailureReason::SignatureInvalid},
      {"user_cancelled", PurchaseFailureReason::UserCancelled},
      {"payment_declined", PurchaseFailureReason::PaymentDeclined},
      {"duplicate_transaction", PurchaseFailureReason::DuplicateTransaction},
      {"unknown", PurchaseFailureReason::Unknown},
  };
  return kNames.at(name);
}

StoreSettings readStoreSettings(const SettingsSection& s) {
  StoreSettings settings;
  settings.delivery = s.delivery();
  if (settings.delivery.mode == Delivery::Mode::Worker)
    s.fail("delivery", "the store answers on the main thread; expected one of \"once\", \"twice\", \"never\"");
  const std::string init = s.choice(
      "initialize", {"success", "purchasing_unavailable", "no_products_available", "app_not_known"}, "success");
  if (init == "purchasing_unavailable") settings.initializeFailure = InitializationFailureReason::PurchasingUnavailable;
  if (init == "no_products_available") settings.initializeFailure = InitializationFailureReason::NoProductsAvailable;
  if (init == "app_not_known") settings.initializeFailure = InitializationFailureReason::AppNotKnown;
  if (const nlohmann::json* products = s.raw("products")) {
    if (!products->is_object()) s.fail("products", "expected an object of product id: price text");
    settings.products.emplace();
    for (const auto& [id, price] : products->items()) {
      if (!price.is_string()) s.fail("products", "the price of \"" + id + "\" is not a text");
      settings.products->emplace(id, price.get<std::string>());
    }
  }
  const std::string purchase = s.choice("purchase", {"ask", "approve", "cancel", "fail", "deferred"}, "ask");
  settings.purchase = purchase == "approve"    ? StoreSettings::Purchase::Approve
                      : purchase == "cancel"   ? StoreSettings::Purchase::Cancel
                      : purchase == "fail"     ? StoreSettings::Purchase::Fail
                      : purchase == "deferred" ? StoreSettings::Purchase::Deferred
                                               : StoreSettings::Purchase::Ask;
  settings.failReason = failReasonNamed(
      s.choice("fail_reason",
               {"purchasing_unavailable", "existing_purchase_pending", "product_unavailable", "signature_invalid",
                "user_cancelled", "payment_declined", "duplicate_transaction", "unknown"},
               "payment_declined"));
  settings.restore = s.flag("restore", true);
  const std::string platform = s.choice("platform", {"android", "iphone", "macos"}, "android");
  settings.platform = platform == "iphone"  ? DevicePlatform::IPhone
                      : platform == "macos" ? DevicePlatform::MacOS
                                            : DevicePlatform::Android;
  return settings;
}

const SettingsReader<StoreSettings> storeSettings(kService, &readStoreSettings);

const char* initializeMessage(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::NoProductsAvailable: return "None of the configured products is on sale";
    case InitializationFailureReason::AppNotKnown: return "The store does not know this app";
    case InitializationFailureReason::PurchasingUnavailable: break;
  }
  return "Purchasing is switched off on this device";
}

const char* dialogModeName(SimulatedStoreDialogMode mode) {
  switch (mode) {
    case SimulatedStoreDialogMode::StandardUser: return "StandardUser";
    case SimulatedStoreDialogMode::DeveloperUser: return "DeveloperUser";
    case SimulatedStoreDialogMode::Default: break;
  }
  return "Default";
}

bool keepsReceipt(ProductType type) { return type != ProductType::Consumable; }

std::optional<std::filesystem::path> ownedFile() {
  if (!engine::Engine::exists()) return std::nullopt;
  return engine::Engine::current().dataFolder() / LocalStore::kOwnedFile;
}

void keepOwned(const std::string& productId) {
  const auto file = ownedFile();
  if (!file) return;
  std::set<std::string> owned = LocalStore::OwnedProducts();
  if (!owned.insert(productId).second) return;
  std::string why;
  if (!engine::writeFileAtomically(*file, nlohmann::json{{"owned", owned}}.dump(2), &why))
    engine::log::error("The store could not keep the purchase of {} ({}); a later start will not find it", productId,
                       why);
}

// One initialisation's answer: the product list, the purchases it starts and the Apple-store
// extension, all speaking to the listener that asked.
class Session final : public StoreController,
                      public AppleExtensions,
                      public ExtensionProvider,
                      public std::enable_shared_from_this<Session> {
 public:
  Session(std::shared_ptr<StoreListener> listener,
          std::map<std::string, std::shared_ptr<Product>, std::less<>> products)
      : listener_(std::move(listener)), products_(std::move(products)) {}

  std::shared_ptr<const Product> WithID(std::string_view id) const override {
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : it->second;
  }

  void InitiatePurchase(const Product& asked) override {
    const std::string id = asked.definition.id;
    ServiceLog::call(kService, "initiate_purchase", {{"product", id}});
    auto it = products_.find(id);
    if (it == products_.end() || !it->second->availableToPurchase) {
      Fail(id, PurchaseFailureReason::ProductUnavailable, storeSettings().delivery);
      return;
    }
    std::shared_ptr<Product> product = it->second;
    if (StoreDialog::IsOpen()) {
      Fail(id, PurchaseFailureReason::ExistingPurchasePending, storeSettings().delivery);
      return;
    }
    const StoreSettings& settings = storeSettings();
    switch (settings.purchase) {
      case StoreSettings::Purchase::Approve: Approve(product, settings.delivery); break;
      case StoreSettings::Purchase::Cancel: Fail(id, PurchaseFailureReason::UserCancelled, settings.delivery); break;
      case StoreSettings::Purchase::Fail: Fail(id, settings.failReason, settings.delivery); break;
      case StoreSettings::Purchase::Deferred: Defer(product, settings.delivery); break;
      case StoreSettings::Purchase::Ask: Ask(product); break;
    }
  }

  void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) override {
    ServiceLog::call(kService, "register_purchase_deferred_listener");
    deferredListener_ = std::move(listener);
  }

  void RestoreTransactions(std::function<void(bool)> done) override {
    ServiceLog::call(kService, "restore_transactions");
    const bool result = storeSettings().restore;
    deliver(storeSettings().delivery, kService, "restore_finished", {{"result", result}},
            [done = std::move(done), result] {
              if (done) done(result);
            });
  }

  std::shared_ptr<AppleExtensions> GetAppleExtensions() override { return shared_from_this(); }

 private:
  void Approve(std::shared_ptr<Product> product, const Delivery& how) {
    deliver(how, kService, "process_purchase", {{"product", product->definition.id}},
            [self = shared_from_this(), product] {
              // The store account has it before the app hears of it.
              if (keepsReceipt(product->definition.type)) {
                product->hasReceipt = true;
                keepOwned(product->definition.id);
              }
              // A listener let go of hears nothing; the purchase is left unfinished.
              const auto listener = self->listener_.lock();
              const PurchaseProcessingResult result =
                  listener ? listener->ProcessPurchase({product}) : PurchaseProcessingResult::Pending;
              ServiceLog::call(kService, "purchase_processed",
                               {{"product", product->definition.id},
                                {"result", result == PurchaseProcessingResult::Complete ? "Complete" : "Pending"}});
            });
  }

  void Fail(const std::string& id, PurchaseFailureReason reason, const Delivery& how) {
    deliver(how, kService, "purchase_failed", {{"product", id}, {"reason", ToString(reason)}},
            [self = shared_from_this(), id, reason] {
              auto it = self->products_.find(id);
              const Product product = it != self->products_.end() ? *it->second : Product{.definition = {.id = id}};
              if (const auto listener = self->listener_.lock()) listener->OnPurchaseFailed(product, reason);
            });
  }

  void Defer(std::shared_ptr<Product> product, const Delivery& how) {
    deliver(how, kService, "purchase_deferred", {{"product", product->definition.id}},
            [self = shared_from_this(), product] {
              if (self->deferredListener_) self->deferredListener_(*product);
            });
  }

  void Ask(std::shared_ptr<Product> product) {
    StoreDialog::Open(product->definition.id, product->metadata.localizedPriceString,
                      [self = shared_from_this(), product](bool buy) {
                        ServiceLog::call(kService, "user_picked",
                                         {{"product", product->definition.id}, {"choice", buy ? "buy" : "cancel"}});
                        Delivery now = storeSettings().delivery;
                        now.delaySeconds = 0;  // the player's tap was the wait
                        if (buy)
                          self->Approve(product, now);
                        else
                          self->Fail(product->definition.id, PurchaseFailureReason::UserCancelled, now);
                      });
  }

  // Not owned: the listener often holds this session, as its store controller.
  std::weak_ptr<StoreListener> listener_;
  std::map<std::string, std::shared_ptr<Product>, std::less<>> products_;
  std::function<void(const Product&)> deferredListener_;
};

nlohmann::json describe(const ConfigurationBuilder& builder) {
  nlohmann::json products = nlohmann::json::array();
  for (const auto& p : builder.products())
    products.push_back({{"id", p.id}, {"type", ToString(p.type)}, {"store_ids", p.storeIds}});
  return products;
}

}  // namespace

Store& Store::defaultInstance() { return Installed<Store>::orStandIn(&LocalStore::instance); }

void Store::install(Store* replacement) { Installed<Store>::replacement = replacement; }

LocalStore& LocalStore::instance() {
  static LocalStore standIn;
  return standIn;
}

PurchasingModule LocalStore::StandardPurchasingModule() const {
  PurchasingModule module{.appStore = Platform() == DevicePlatform::Android ? kGooglePlay : kAppleAppStore};
  return module;
}

DevicePlatform LocalStore::Platform() const {
  const DevicePlatform platform = storeSettings().platform;
  ServiceLog::call(kService, "platform", {{"answer", ToString(platform)}});
  return platform;
}

void LocalStore::Initialize(std::shared_ptr<StoreListener> listener, const ConfigurationBuilder& builder) {
  ServiceLog::call(kService, "initialize",
                   {{"app_store", builder.module().appStore},
                    {"simulated_dialog_mode", dialogModeName(builder.module().simulatedStoreDialogMode)},
                    {"products", describe(builder)}});
  const StoreSettings& settings = storeSettings();
  if (!Reachability::defaultInstance().isReachable()) {
    deliver({.mode = Delivery::Mode::Never}, kService, "initialized", {{"reason", "the network is unreachable"}}, {});
    return;
  }
  if (const auto reason = settings.initializeFailure) {
    deliver(settings.delivery, kService, "initialize_failed", {{"reason", ToString(*reason)}},
            [listener = std::move(listener), reason = *reason] {
              if (!listener) return;
              listener->OnInitializeFailed(reason);
              listener->OnInitializeFailed(reason, initializeMessage(reason));
            });
    return;
  }
  const std::set<std::string> owned = OwnedProducts();
  std::map<std::string, std::shared_ptr<Product>, std::less<>> products;
  nlohmann::json listed = nlohmann::json::array();
  for (const ProductConfiguration& configured : builder.products()) {
    std::string price = kDefaultPrice;
    if (settings.products) {
      auto known = settings.products->find(configured.id);
      if (known == settings.products->end()) continue;
      price = known->second;
    }
    auto product = std::make_shared<Product>(Product{
        .definition = {.id = configured.id, .type = configured.type},
        .metadata = {.localizedPriceString = price},
        .hasReceipt = keepsReceipt(configured.type) && owned.contains(configured.id),
    });
    listed.push_back({{"id", configured.id}, {"price", price}, {"has_receipt", product->hasReceipt}});
    products.emplace(configured.id, std::move(product));
  }
  auto session = std::make_shared<Session>(listener, std::move(products));
  deliver(settings.delivery, kService, "initialized", {{"products", std::move(listed)}},
          [listener = std::move(listener), session] {
            if (listener) listener->OnInitialized(session, session);
          });
}

std::set<std::string> LocalStore::OwnedProducts() {
  const auto file = ownedFile();
  if (!file) return {};
  std::string why;
  engine::ReadFailure failure = engine::ReadFailure::Missing;
  const auto text = engine::readDataFile(*file, kOwnedFileMaxBytes, &why, &failure);
  if (!text && failure == engine::ReadFailure::Missing) return {};
  if (text) {
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    const auto list = root.is_object() ? root.find("owned") : root.end();
    if (root.is_object() && list != root.end() && list->is_array()) {
      std::set<std::string> owned;
      bool ok = true;
      for (const auto& id : *list) {
        if (!id.is_string()) {
          ok = false;
          break;
        }
        owned.insert(id.get<std::string>());
      }
      if (ok) return owned;
    }
    why = "its content is not a list of product ids";
  }
  // Kept aside rather than lost: it is the player's purchases.
  std::string keptAs, moveError;
  if (engine::moveAside(*file, &keptAs, &moveError))
    engine::log::error("The store's purchases file {} was not usable ({}); it is kept as {} and the store owns nothing",
                       file->string(), why, keptAs);
  else
    engine::log::error(
        "The store's purchases file {} was not usable ({}) and could not be moved aside ({}); the store "
        "owns nothing",
        file->string(), why, moveError);
  return {};
}

}  // namespace sdk
