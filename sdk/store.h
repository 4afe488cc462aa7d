// The purchase service as the purchase layer uses it: a configuration of products (an id, a
// product type and the id in each store), initialisation with a listener, the store controller's
// product list (receipt, availability, localised price), starting a purchase, and the Apple-store
// extension's deferred-purchase listener and restore. Every answer comes on a later frame through
// the listener or the callback given, on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };
// The stores a product id can be given for.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// What the listener tells the store after a purchase: done, or still to be finished later.
enum class PurchaseProcessingResult { Complete, Pending };
// How the simulated store of a development build asks about purchases: not at all, as a player
// would see it, or with every outcome to pick from.
enum class SimulatedStoreDialogMode { Default, StandardUser, DeveloperUser };
// The device the game runs on, as the purchase layer sees it.
enum class DevicePlatform { Android, IPhone, MacOS };

const char* ToString(ProductType type);                    // "Consumable", "NonConsumable", "Subscription"
const char* ToString(InitializationFailureReason reason);  // "PurchasingUnavailable", ...
const char* ToString(PurchaseFailureReason reason);        // "UserCancelled", ...
const char* ToString(DevicePlatform platform);             // "Android", "iPhone", "macOS"

struct ProductMetadata {
  std::string localizedPriceString;  // "$1.99", as the store shows it to the player
};

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool hasReceipt = false;  // the player owns it (a non-consumable bought on this store account)
  bool availableToPurchase = true;
};

// The standard module: which store this build sells through, and the simulated store's dialog mode.
struct PurchasingModule {
  std::string appStore;  // kGooglePlay or kAppleAppStore
  SimulatedStoreDialogMode simulatedStoreDialogMode = SimulatedStoreDialogMode::Default;
};

struct ProductConfiguration {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeIds;  // store name -> the product's id in that store
};

class ConfigurationBuilder {
 public:
  explicit ConfigurationBuilder(PurchasingModule module) : module_(std::move(module)) {}
  // A second product under an id already added replaces the first.
  void AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds);
  const PurchasingModule& module() const { return module_; }
  const std::vector<ProductConfiguration>& products() const { return products_; }

 private:
  PurchasingModule module_;
  std::vector<ProductConfiguration> products_;
};

// Given to the listener once initialised; stays valid as long as it is held.
class StoreController {
 public:
  virtual ~StoreController() = default;
  // The product of that id among those configured that the store knows, or null.
  virtual std::shared_ptr<const Product> WithID(std::string_view id) const = 0;
  // The outcome comes later: the listener's ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const Product& product) = 0;
};

class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  // Runs with the product each time a purchase waits for someone's approval (a parent's, say).
  virtual void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) = 0;
  // The answer: whether the restore went through.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  virtual std::shared_ptr<AppleExtensions> GetAppleExtensions() = 0;
};

struct PurchaseEventArgs {
  std::shared_ptr<const Product> purchasedProduct;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  // A failed initialisation is told through both: the reason, then the reason with the store's message.
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(std::shared_ptr<StoreController> controller,
                             std::shared_ptr<ExtensionProvider> extensions) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual PurchasingModule StandardPurchasingModule() const = 0;
  // Answers once through the listener, which the store keeps until then; every call is a request
  // of its own. A request made while the network is down is never answered: ask again later.
  // Later answers (purchases) reach the listener only while the caller still holds it.
  virtual void Initialize(std::shared_ptr<StoreListener> listener, const ConfigurationBuilder& builder) = 0;
  virtual DevicePlatform Platform() const = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Store& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Store* replacement);
};

}  // namespace sdk
