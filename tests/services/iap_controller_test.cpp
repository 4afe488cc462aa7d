// The purchase layer over the local store: what Init registers and how it retries, prices before
// and after the store answers (a sale pack's under its one id), the receipt scan, the purchase
// announcements, the packs paid otherwise, and restores on each platform.
#include "core/EventDispatcher.h"
#include "core/baselib/GameEvent.h"
#include "core/baselib/GameUtils.h"
#include "engine/log/log.h"
#include "services/IapController.h"
#include "tests/services/ads_world.h"
#include "tests/services/services_fixture.h"
#include "ui/ConfirmBox.h"

#include <any>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using services_testing::Recorded;

// Three store packs (one a sale pack) and three paid otherwise.
constexpr const char* kCatalogue = R"({
  "lstPacksInapp": [
    {"type": "NoAds1", "typeBuy": "Inapp", "productType": "NonConsumable", "shortID": "no_ads", "defaultPrice": "$2.99"},
    {"type": "Bundle1", "typeBuy": "Inapp", "shortID": "gems", "defaultPrice": "$0.99"},
    {"type": "WeekendSale1", "typeBuy": "Inapp", "shortID": "weekend", "defaultPrice": "$4.99", "isSale": true,
     "idSale": "1"}
  ],
  "lstPacksNotInapp": [
    {"type": "Starter1", "typeBuy": "Video"},
    {"type": "Bundle2", "typeBuy": "Coin", "price": 300},
    {"type": "Starter2", "typeBuy": "Free"}
  ]
})";

constexpr const char* kNoAds = "com.norvu.vondrake.no_ads";
constexpr const char* kGems = "com.norvu.vondrake.gems";
constexpr const char* kWeekend = "com.norvu.vondrake.weekend";
constexpr const char* kWeekendSale = "com.norvu.vondrake.weekend.sale";

// Writes down both purchase events as "first <text>" and "success <text>", in order.
struct PurchaseEvents {
  std::vector<std::string> heard;
  void listen() {
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::BUY_PRODUCT_SUCCESS_FIRST,
                         [this](const std::any& p) { heard.push_back("first " + std::any_cast<std::string>(p)); });
    bus.RegisterListener(EventID::BUY_PRODUCT_SUCCESS,
                         [this](const std::any& p) { heard.push_back("success " + std::any_cast<std::string>(p)); });
  }
};
using Heard = std::vector<std::string>;

class Purchases : public ::testing::Test {
 protected:
  // A fresh run on the test's data folder with these services settings.
  void run(const std::string& settings = "{}") {
    game.reset();
    ConfirmBox::instance = {};
    game = std::make_unique<services_testing::ServicesEngine>(folder.path(), settings);
    iap = &game->engine.createObject("IapController").addComponent<IapController>();
    iap->inappDatabase = IAPDatabase::FromJson(kCatalogue);
  }
  void initAndWait() {
    iap->Init();
    ASSERT_TRUE(game->RunUntil([&] { return iap->IsInitialized(); }, 2));
  }
  bool bought(const char* productId) { return game->engine.prefs().getInt(std::string("Is_Buy_") + productId, 0) == 1; }

  engine::testing::TempFolder folder;
  std::unique_ptr<services_testing::ServicesEngine> game;
  IapController* iap = nullptr;
};

TEST_F(Purchases, InitRegistersEveryStorePackAndASalePacksSaleProduct) {
  run();
  iap->Init();
  const auto asked = Recorded("store", "initialize");
  ASSERT_EQ(asked.size(), 2u);  // the retry routine's first pass asks again at once
  std::vector<std::string> ids;
  for (const auto& product : asked[0].arguments["products"]) {
    ids.push_back(product["id"]);
    EXPECT_EQ(product["store_ids"]["AppleAppStore"], product["id"]);
    EXPECT_EQ(product["store_ids"]["GooglePlay"], product["id"]);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{kNoAds, kGems, kWeekend, kWeekendSale}));
  EXPECT_EQ(asked[0].arguments["products"][0]["type"], "NonConsumable");
  EXPECT_EQ(asked[0].arguments["simulated_dialog_mode"], "StandardUser");
  EXPECT_EQ(asked[0].arguments["app_store"], "GooglePlay");
  EXPECT_FALSE(iap->IsInitialized());
  ASSERT_TRUE(game->RunUntil([&] { return iap->isInited; }, 2));
  // Initialised, it asks no more.
  game->Seconds(12);
  EXPECT_EQ(Recorded("store", "initialize").size(), 2u);
}

TEST_F(Purchases, PricesAreTheCataloguesUntilTheStoreAnswers) {
  run(R"({"store": {"products": {"com.norvu.vondrake.no_ads": "2,99 €", "com.norvu.vondrake.weekend": "4,99 €",
                                 "com.norvu.vondrake.weekend.sale": "2,49 €"}}})");
  EXPECT_EQ(iap->GetPrice(TypePackIAP::NoAds1), "$2.99");
  EXPECT_EQ(iap->GetPriceSale(TypePackIAP::WeekendSale1), "$4.99");
  EXPECT_EQ(iap->GetPrice(TypePackIAP::Theme9), "?");  // no pack of that kind
  EXPECT_EQ(iap->GetPrice(std::string(kNoAds)), "?");
  EXPECT_FALSE(iap->GetPackInfo(kNoAds));
  EXPECT_EQ(iap->CheckProductAvailable(kNoAds), InAppStatus::NotAvailable);
  EXPECT_EQ(iap->GetPriceNotInapp(TypePackIAP::Bundle2), 300);

  initAndWait();
  EXPECT_EQ(iap->GetPrice(TypePackIAP::NoAds1), "2,99 €");
  EXPECT_EQ(iap->GetPrice(std::string(kNoAds)), "2,99 €");
  EXPECT_EQ(iap->GetPackInfo(kNoAds)->localizedPriceString, "2,99 €");
  // The sale product is found under the id it was registered with.
  EXPECT_EQ(iap->GetPriceSale(TypePackIAP::WeekendSale1), "2,49 €");
  // A store pack the store does not sell keeps its catalogue price.
  EXPECT_EQ(iap->GetPrice(TypePackIAP::Bundle1), "$0.99");
  EXPECT_EQ(iap->GetPrice(TypePackIAP::Theme9), "?");
  EXPECT_EQ(iap->CheckProductAvailable(kNoAds), InAppStatus::NotOwned);
  EXPECT_EQ(iap->CheckProductAvailable(kGems), InAppStatus::NotAvailable);
  game->engine.prefs().setInt(std::string("ProductID:") + kNoAds, 1);
  EXPECT_EQ(iap->CheckProductAvailable(kNoAds), InAppStatus::Owned);
}

TEST_F(Purchases, ANonConsumableBoughtEarlierIsMarkedBoughtAtInitialisation) {
  run(R"({"store": {"purchase": "approve"}})");
  initAndWait();
  EXPECT_FALSE(bought(kNoAds));
  iap->BuyProduct(TypePackIAP::NoAds1);
  game->Seconds(1);
  // The purchase itself grants nothing; the store account now owns it.
  EXPECT_FALSE(bought(kNoAds));

  run();
  engine::log::Capture log;
  initAndWait();
  EXPECT_TRUE(bought(kNoAds));
  EXPECT_FALSE(bought(kGems));  // only non-consumables are scanned
  EXPECT_TRUE(log.contains("pack no_ads ============ True"));
  EXPECT_EQ(iap->CheckProductAvailable(kNoAds), InAppStatus::Owned);
}

TEST_F(Purchases, AStoreThatCannotInitialiseIsAskedAgainEveryFiveSeconds) {
  run(R"({"store": {"initialize": "app_not_known"}})");
  engine::log::Capture log;
  iap->Init();
  game->Seconds(11);
  EXPECT_EQ(Recorded("store", "initialize").size(), 4u);  // two at once, then at 5 s and 10 s
  EXPECT_TRUE(log.contains("IAP AppNotKnown"));
  EXPECT_FALSE(iap->IsInitialized());
}

TEST_F(Purchases, OfflineTheRetryOnlyWaitsAndInitialisesOnceTheNetworkIsUp) {
  run(R"({"network": {"online": false, "changes": [{"at": 7, "online": true}]}})");
  iap->Init();
  game->Seconds(6);
  EXPECT_EQ(Recorded("store", "initialize").size(), 1u);  // Init's own request, never answered
  EXPECT_FALSE(iap->IsInitialized());
  game->Seconds(5);  // the pass at 10 s finds the network up
  EXPECT_EQ(Recorded("store", "initialize").size(), 2u);
  EXPECT_TRUE(game->RunUntil([&] { return iap->IsInitialized(); }, 1));
}

TEST_F(Purchases, AStorePurchaseIsAnnouncedOnTheBusTheRouterAndToAnalytics) {
  run(R"({"store": {"purchase": "approve"}})");
  AnalyticsController::SetFirebaseInitialized(true);
  PurchaseEvents events;
  events.listen();
  ServiceFactory::Instance().RegisterSingleton<MessageRouter>();  // as the start hook does
  std::vector<std::string> messages;
  auto subscription = GameUtils::AsObservable<GameEvent::OnIAPSucsses>().Subscribe(
      [&](const GameEvent::OnIAPSucsses& m) { messages.push_back(m.googleItemID); });
  int claims = 0;
  iap->SetActBuySuccess([&] { ++claims; });
  initAndWait();
  iap->BuyProduct(TypePackIAP::WeekendSale1);
  EXPECT_TRUE(events.heard.empty());  // the store answers later
  game->Seconds(1);
  EXPECT_EQ(events.heard, (Heard{std::string("first ") + kWeekend, std::string("success ") + kWeekend}));
  EXPECT_EQ(messages, std::vector<std::string>{kWeekend});
  EXPECT_EQ(services_testing::SentEvents(), std::vector<std::string>{"inapp_event"});
  // The pack gets the success action; nothing runs it.
  IAPPack* sale = iap->inappDatabase->GetPack(TypePackIAP::WeekendSale1);
  ASSERT_TRUE(sale->actClaimDone);
  EXPECT_EQ(claims, 0);

  // The sale product matches its pack under the id it was registered with; a product of no pack
  // is announced all the same.
  sale->actClaimDone = nullptr;
  iap->ProcessEventSuccess({.definition = {.id = kWeekendSale}});
  EXPECT_TRUE(sale->actClaimDone);
  events.heard.clear();
  iap->ProcessEventSuccess({.definition = {.id = "com.example.unknown"}});
  EXPECT_EQ(events.heard, (Heard{"first com.example.unknown", "success com.example.unknown"}));
  EXPECT_EQ(messages.size(), 3u);
  subscription.Dispose();
}

TEST_F(Purchases, ACancelledOrFailedPurchaseAnnouncesNothing) {
  for (const char* settings : {R"({"store": {"purchase": "cancel"}})", R"({"store": {"purchase": "fail"}})",
                               R"({"store": {"purchase": "deferred"}})"}) {
    SCOPED_TRACE(settings);
    run(settings);
    PurchaseEvents events;
    events.listen();
    initAndWait();
    iap->BuyProduct(TypePackIAP::NoAds1);
    game->Seconds(1);
    EXPECT_TRUE(events.heard.empty());
    EXPECT_FALSE(iap->inappDatabase->GetPack(TypePackIAP::NoAds1)->actClaimDone);
  }
}

TEST_F(Purchases, AStorePurchaseThatCannotStartRunsTheFaultAction) {
  run(R"({"network": {"online": false}})");
  int faults = 0;
  iap->SetActBuyFault([&] { ++faults; });
  iap->BuyProduct(TypePackIAP::Theme9);  // no such pack
  EXPECT_EQ(faults, 1);
  iap->BuyProduct(TypePackIAP::NoAds1);  // offline
  EXPECT_EQ(faults, 2);
  run();  // online but not initialised: nothing at all
  iap->SetActBuyFault([&] { ++faults; });
  iap->BuyProduct(TypePackIAP::NoAds1);
  game->Seconds(1);
  EXPECT_EQ(faults, 2);
  EXPECT_TRUE(Recorded("store", "initiate_purchase").empty());
}

TEST_F(Purchases, RestoreRunsOnApplePlatformsOnly) {
  run();
  engine::log::Capture log;
  iap->RestorePurchases();
  EXPECT_TRUE(log.contains("RestorePurchases FAIL. Not initialized."));
  initAndWait();
  iap->RestorePurchases();
  game->Seconds(1);
  EXPECT_TRUE(log.contains("RestorePurchases FAIL. Not supported on this platform. Current = Android"));
  EXPECT_TRUE(Recorded("store", "restore_transactions").empty());
  EXPECT_FALSE(ConfirmBox::instance);

  struct Case {
    const char* settings;
    const char* message;
  };
  for (const Case& c : {Case{R"({"store": {"platform": "iphone"}})", "Restore Successful"},
                        Case{R"({"store": {"platform": "macos", "restore": false}})", "Restore Fail"}}) {
    SCOPED_TRACE(c.settings);
    run(c.settings);
    initAndWait();
    iap->RestorePurchases();
    EXPECT_FALSE(ConfirmBox::instance);  // the answer comes later
    game->Seconds(1);
    ASSERT_TRUE(ConfirmBox::instance);
    ConfirmBox* box = ConfirmBox::instance->getComponent<ConfirmBox>();
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(box->titleText->text, "Noti");
    EXPECT_EQ(box->messegerText->text, c.message);
    box->yesBtn->onClick.invoke();
    EXPECT_FALSE(box->gameObject().activeSelf());
  }
}

// Packs paid with a video, coins or nothing, from the hub's own catalogue.
class PacksPaidOtherwise : public ads_testing::AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    iap = GameController::Instance->iapController.get();
    events.listen();
  }
  IapController* iap = nullptr;
  PurchaseEvents events;
};

TEST_F(PacksPaidOtherwise, EachKindOfPaymentPostsItsEvents) {
  iap->BuyProductNotInapp(TypePackIAP::Bundle2);  // coins: the game takes it from here
  EXPECT_EQ(events.heard, Heard{"first Bundle2"});
  events.heard.clear();
  iap->BuyProductNotInapp(TypePackIAP::Starter2);  // free
  EXPECT_EQ(events.heard, (Heard{"first Starter2", "success Starter2"}));
  events.heard.clear();
  iap->BuyProductNotInapp(TypePackIAP::Theme9);  // not in the catalogue
  EXPECT_EQ(events.heard, Heard{"first Theme9"});

  // A video: the second event only once the reward is granted.
  events.heard.clear();
  fakes.mediation.rewardedReady = true;
  iap->BuyProductNotInapp(TypePackIAP::Starter1);
  EXPECT_EQ(fakes.mediation.shownRewarded, std::vector<std::string>{"none"});
  EXPECT_EQ(events.heard, Heard{"first Starter1"});
  rewarded.displayed.fire(unit());
  rewarded.receivedReward.fire(unit(), {});
  rewarded.hidden.fire(unit());
  EXPECT_EQ(events.heard, (Heard{"first Starter1", "success Starter1"}));
}

TEST_F(PacksPaidOtherwise, NoVideoShowsAHintAtThePointer) {
  ASSERT_FALSE(fakes.mediation.rewardedReady || fakes.mediation.interstitialReady);
  iap->BuyProductNotInapp(TypePackIAP::Starter1);
  EXPECT_EQ(events.heard, Heard{"first Starter1"});
  const auto& effects = GameController::Instance->moneyEffectController->PoolEffect();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0]->gameObject().activeSelf());
  EXPECT_EQ(effects[0]->textContent->text, "No video at the moment!");
}

}  // namespace
