// The local store: initialisation outcomes on a later frame (none while offline), the products and
// prices it knows, what each purchase setting does (the "TEST STORE" dialog included), what a
// restore answers, non-consumables kept across runs in its own file, and a damaged file.
#include "sdk/local_store.h"
#include "sdk/stand_in.h"
#include "sdk/store_dialog.h"

#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/main_thread.h"
#include "engine/ui/button.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes down every answer as one line of text.
class RecordingListener : public sdk::StoreListener {
 public:
  // Kept in arrival order and compared as a whole vector, so a missing, repeated or reordered
  // answer fails the test.
  std::vector<std::string> heard;
  // Stays null until OnInitialized runs; a test that expects no successful start must not
  // dereference it.
  std::shared_ptr<sdk::StoreController> controller;
  std::shared_ptr<sdk::ExtensionProvider> extensions;

  void OnInitializeFailed(sdk::InitializationFailureReason reason) override {
    heard.push_back(std::string("init failed ") + sdk::ToString(reason));
  }
  // A failed start is expected through both overloads, the plain one first, so each failure leaves
  // two lines in heard. Only the presence of a message is noted, which leaves its wording free to
  // change.
  void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) override {
    heard.push_back(std::string("init failed ") + sdk::ToString(reason) + (message.empty() ? "" : " with a message"));
  }
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& e) override {
    heard.push_back("bought " + e.purchasedProduct->definition.id);
    return sdk::PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override {
    heard.push_back("failed " + product.definition.id + " " + sdk::ToString(reason));
  }
  void OnInitialized(std::shared_ptr<sdk::StoreController> c, std::shared_ptr<sdk::ExtensionProvider> e) override {
    heard.push_back("initialized");
    controller = std::move(c);
    extensions = std::move(e);
  }
};

constexpr const char* kGems = "com.example.gems";
constexpr const char* kNoAds = "com.example.no_ads";

// A test calls run() with its settings, then initialize(), then makes a request through the
// listener's controller or extensions, and steps frames() to let the answer arrive. run() may be
// called several times in one test to play several runs of the game.
class StoreStandIn : public ::testing::Test {
 protected:
  // The log and the main-thread queue are static, so entries and tasks from an earlier test would
  // otherwise show up in this one.
  void SetUp() override {
    sdk::ServiceLog::clear();
    engine::MainThread::clear();
  }
  // gtest calls this before the fixture's members are destroyed, so tasks still queued are dropped
  // while the engine exists.
  void TearDown() override {
    engine::MainThread::clear();
    sdk::ServiceSettings::reset();
  }
  // A fresh engine (a new run) on the test's data folder, with these store settings.
  void run(const std::string& settings) {
    // Throws SettingsError on settings the store cannot follow, in which case the previous engine
    // stays in place.
    sdk::ServiceSettings::loadText(settings, "test settings");
    // Destroys the old engine first. Assigning make_unique directly would build the new one while
    // the old one was still alive.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine->setDataFolder(folder.path());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine->frame(1.f / 60);
  }
  // Initialises with the gems (consumable) and no-ads (non-consumable) products and waits.
  std::shared_ptr<RecordingListener> initialize() {
    // Needs run() first, because frames() dereferences the engine. The listener is returned even
    // if the store never answered, and its controller is then null.
    auto listener = std::make_shared<RecordingListener>();
    sdk::ConfigurationBuilder builder(store().StandardPurchasingModule());
    builder.AddProduct(kGems, sdk::ProductType::Consumable, {{sdk::kGooglePlay, kGems}});
    builder.AddProduct(kNoAds, sdk::ProductType::NonConsumable, {{sdk::kGooglePlay, kNoAds}});
    store().Initialize(listener, builder);
    // 30 frames of 1/60 s are half a second of game time, enough for the store's answer under the
    // settings used here.
    frames(30);
    return listener;
  }
  static sdk::Store& store() { return sdk::Store::defaultInstance(); }
  // Picks the store's entries of one kind, in log order. The log is cleared in SetUp and not in
  // run(), so the result covers every run of the test so far.
  static std::vector<std::string> operations(const char* kind) {
    std::vector<std::string> found;
    for (const auto& e : sdk::ServiceLog::events())
      if (e.service == "store" && e.kind == kind) found.push_back(e.operation);
    return found;
  }
  // Null when no object has that name or it carries no Button, which is also how a test sees that
  // the dialog has gone.
  engine::Button* button(const char* name) {
    engine::GameObject* object = engine->find(name);
    return object ? object->getComponent<engine::Button>() : nullptr;
  }

  // One folder serves every run() of a test, which is what lets a purchase outlive an engine.
  // Declared before the engine, so it is destroyed after it.
  engine::testing::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(StoreStandIn, InitialisationAnswersOnALaterFrameAsTheSettingsSay) {
  struct Case {
    const char* settings;
    std::vector<std::string> heard;
  };
  // An empty heard list means that no answer at all may come within the frames stepped below.
  const std::vector<Case> cases{
      {R"({})", {"initialized"}},
      {R"({"store": {"initialize": "purchasing_unavailable"}})",
       {"init failed PurchasingUnavailable", "init failed PurchasingUnavailable with a message"}},
      {R"({"store": {"initialize": "no_products_available"}})",
       {"init failed NoProductsAvailable", "init failed NoProductsAvailable with a message"}},
      {R"({"store": {"initialize": "app_not_known"}})",
       {"init failed AppNotKnown", "init failed AppNotKnown with a message"}},
      {R"({"network": {"online": false}})", {}},  // never answered: the purchase layer asks again
      {R"({"store": {"delivery": "never"}})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    run(c.settings);
    auto listener = std::make_shared<RecordingListener>();
    // No products are added: the outcome has to come from the settings alone, and the first case
    // still initialises with an empty builder.
    store().Initialize(listener, sdk::ConfigurationBuilder(store().StandardPurchasingModule()));
    EXPECT_TRUE(listener->heard.empty()) << "answered inside the call";
    frames(30);
    EXPECT_EQ(listener->heard, c.heard);
  }
}

TEST_F(StoreStandIn, TheStoreKnowsTheListedProductsAtTheirPrices) {
  run(R"({"store": {"products": {"com.example.gems": "1,99 €"}}})");
  auto listener = initialize();
  // ASSERT rather than EXPECT, since the lines below dereference the controller.
  ASSERT_TRUE(listener->controller);
  auto gems = listener->controller->WithID(kGems);
  ASSERT_TRUE(gems);
  EXPECT_EQ(gems->metadata.localizedPriceString, "1,99 €");
  EXPECT_TRUE(gems->availableToPurchase);
  EXPECT_FALSE(gems->hasReceipt);
  EXPECT_EQ(listener->controller->WithID(kNoAds), nullptr);  // configured, but not on sale here
  // Without a list every configured product is on sale at one price.
  run("{}");
  listener = initialize();
  EXPECT_EQ(listener->controller->WithID(kNoAds)->metadata.localizedPriceString, "$0.99");
  EXPECT_EQ(listener->controller->WithID("com.example.other"), nullptr);
}

TEST_F(StoreStandIn, EachPurchaseSettingGivesItsOutcome) {
  struct Case {
    const char* settings;
    std::vector<std::string> heard;  // after "initialized"
  };
  // The cases share one data folder. The first approves no-ads, which is kept on disk, so the
  // later cases also show that the setting decides the outcome for a product already owned.
  const std::vector<Case> cases{
      {R"({"store": {"purchase": "approve"}})", {"bought com.example.no_ads"}},
      {R"({"store": {"purchase": "cancel"}})", {"failed com.example.no_ads UserCancelled"}},
      {R"({"store": {"purchase": "fail"}})", {"failed com.example.no_ads PaymentDeclined"}},
      {R"({"store": {"purchase": "fail", "fail_reason": "duplicate_transaction"}})",
       {"failed com.example.no_ads DuplicateTransaction"}},
      {R"({"store": {"purchase": "deferred"}})", {"deferred com.example.no_ads"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    run(c.settings);
    auto listener = initialize();
    ASSERT_TRUE(listener->extensions);
    // StoreListener has no method for a deferred purchase, so this callback adds its line to the
    // same list.
    listener->extensions->GetAppleExtensions()->RegisterPurchaseDeferredListener(
        [&heard = listener->heard](const sdk::Product& p) { heard.push_back("deferred " + p.definition.id); });
    listener->controller->InitiatePurchase(*listener->controller->WithID(kNoAds));
    // The one entry is "initialized"; a second here would mean the purchase was answered before
    // any frame ran.
    EXPECT_EQ(listener->heard.size(), 1u) << "answered inside the call";
    frames(30);
    // Drops "initialized", leaving just the purchase's own outcome to compare with the table.
    listener->heard.erase(listener->heard.begin());
    EXPECT_EQ(listener->heard, c.heard);
    EXPECT_FALSE(sdk::StoreDialog::IsOpen());
  }
}

TEST_F(StoreStandIn, AskingShowsTheTestStoreDialogUntilThePlayerPicks) {
  // With no purchase setting the store asks the player, so the dialog is the default.
  run("{}");
  auto listener = initialize();
  listener->controller->InitiatePurchase(*listener->controller->WithID(kGems));
  frames(30);
  ASSERT_NE(button("storeBuyBtn"), nullptr);
  ASSERT_NE(button("storeCancelBtn"), nullptr);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"initialized"});  // waits for the player
  // A second purchase while the first is being asked about is refused.
  listener->controller->InitiatePurchase(*listener->controller->WithID(kNoAds));
  frames(30);
  button("storeBuyBtn")->onClick.invoke();
  frames(2);
  // The refusal comes before the purchase made earlier, because it does not wait for the dialog
  // while the gems do.
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"initialized", "failed com.example.no_ads ExistingPurchasePending",
                                      "bought com.example.gems"}));
  EXPECT_EQ(button("storeBuyBtn"), nullptr);
  listener->controller->InitiatePurchase(*listener->controller->WithID(kGems));
  frames(2);
  button("storeCancelBtn")->onClick.invoke();
  frames(2);
  EXPECT_EQ(listener->heard.back(), "failed com.example.gems UserCancelled");
  // The record shows the dialog's question and the player's answer among the calls.
  const auto calls = operations("call");
  // One pick for the buy and one for the cancel; the refused purchase never reached the player and
  // adds none.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "user_picked"), 2);
}

TEST_F(StoreStandIn, RestoreAnswersAsTheSettingsSay) {
  for (const bool result : {true, false}) {
    // Joined from pieces: for true the text is {"store": {"platform": "iphone", "restore": true}}.
    run(std::string(R"({"store": {"platform": "iphone", "restore": )") + (result ? "true" : "false") + "}}");
    EXPECT_EQ(store().Platform(), sdk::DevicePlatform::IPhone);
    EXPECT_EQ(store().StandardPurchasingModule().appStore, sdk::kAppleAppStore);
    auto listener = initialize();
    std::vector<bool> answers;
    listener->extensions->GetAppleExtensions()->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
    // Like the other requests, a restore must not call back before it has returned.
    EXPECT_TRUE(answers.empty());
    frames(30);
    EXPECT_EQ(answers, std::vector<bool>{result});
  }
  run("{}");
  EXPECT_EQ(store().Platform(), sdk::DevicePlatform::Android);
  EXPECT_EQ(store().StandardPurchasingModule().appStore, sdk::kGooglePlay);
}

TEST_F(StoreStandIn, ANonConsumableBoughtInOneRunIsOwnedInTheNext) {
  run(R"({"store": {"purchase": "approve"}})");
  auto listener = initialize();
  listener->controller->InitiatePurchase(*listener->controller->WithID(kNoAds));
  listener->controller->InitiatePurchase(*listener->controller->WithID(kGems));
  frames(30);
  EXPECT_TRUE(listener->controller->WithID(kNoAds)->hasReceipt);
  EXPECT_FALSE(listener->controller->WithID(kGems)->hasReceipt);

  // The second run starts on the same folder with default settings, so the receipt below can only
  // come from what the first run saved.
  run("{}");
  listener = initialize();
  EXPECT_TRUE(listener->controller->WithID(kNoAds)->hasReceipt);
  EXPECT_FALSE(listener->controller->WithID(kGems)->hasReceipt);  // consumed, not kept
  EXPECT_EQ(sdk::LocalStore::OwnedProducts(), std::set<std::string>{kNoAds});
}

TEST_F(StoreStandIn, ADamagedPurchasesFileReadsAsNoneAndIsKeptAside) {
  // Three kinds of damage: JSON cut off before its end, a number where a product id belongs, and a
  // bare list where an object is expected.
  for (const char* damaged :
       {"{\"owned\": [\"com.example.no_ads\"", R"({"owned": [1]})", R"(["com.example.no_ads"])"}) {
    SCOPED_TRACE(damaged);
    const auto file = folder.path() / sdk::LocalStore::kOwnedFile;
    // Written before run(), so the new engine finds the damaged file from its start.
    ASSERT_TRUE(engine::writeFileAtomically(file, damaged));
    run("{}");
    auto listener = initialize();
    EXPECT_FALSE(listener->controller->WithID(kNoAds)->hasReceipt);
    EXPECT_FALSE(std::filesystem::exists(file));
    int keptAside = 0;
    // Matches by prefix, so whatever follows ".damaged" in the name does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().filename().string().starts_with(std::string(sdk::LocalStore::kOwnedFile) + ".damaged"))
        ++keptAside;
    // At least one rather than exactly one, since copies set aside by the earlier cases may still
    // be in the shared folder.
    EXPECT_GE(keptAside, 1);
  }
}

TEST_F(StoreStandIn, EveryCallAndAnswerIsRecorded) {
  run(R"({"store": {"purchase": "approve"}})");
  auto listener = initialize();
  listener->controller->InitiatePurchase(*listener->controller->WithID(kGems));
  // A null callback is allowed: the restore still runs and its end is still logged as
  // restore_finished below.
  listener->extensions->GetAppleExtensions()->RestoreTransactions(nullptr);
  frames(30);
  // purchase_processed comes last because both requests are made before any frame runs, and the
  // purchase is answered only once frames are stepped.
  EXPECT_EQ(operations("call"), (std::vector<std::string>{"platform", "initialize", "initiate_purchase",
                                                          "restore_transactions", "purchase_processed"}));
  EXPECT_EQ(operations("callback"), (std::vector<std::string>{"initialized", "process_purchase", "restore_finished"}));
}

TEST_F(StoreStandIn, SettingsTheStoreCannotFollowAreRefused) {
  // Each text is valid JSON with one value the store does not accept: a delivery that the ad
  // networks do take, a price that is a number instead of a string, an unknown purchase outcome
  // and an unknown platform.
  for (const char* bad : {R"({"store": {"delivery": "worker"}})", R"({"store": {"products": {"a": 1}}})",
                          R"({"store": {"purchase": "steal"}})", R"({"store": {"platform": "console"}})"}) {
    SCOPED_TRACE(bad);
    // Refused while loading, before any engine or store call, so a mistyped setting cannot pass as
    // a default.
    EXPECT_THROW(sdk::ServiceSettings::loadText(bad, "test settings"), sdk::SettingsError);
  }
}

}  // namespace
