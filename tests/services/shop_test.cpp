// The shop: one row per pack of the shipped catalogue, store rows showing their catalogue price
// until the store answers, rows buying as their pack is paid, and the banner gone while the shop is
// open and back exactly once when it closes.
#include "core/EventDispatcher.h"
#include "engine/ui/text.h"
#include "sdk/store_dialog.h"
#include "services/InappBox.h"
#include "tests/services/ads_world.h"

#include <string>
#include <vector>

namespace {

class Shop : public ads_testing::AdsWorld {
 protected:
  void SetUp() override {
    InappBox::instance = {};
    AdsWorld::SetUp();
    iap = GameController::Instance->iapController.get();
  }
  InappBox& open() {
    InappBox* shop = InappBox::Setup();
    EXPECT_NE(shop, nullptr);
    shop->Show();
    return *shop;
  }
  void initStore() {
    iap->Init();
    for (int frame = 0; frame < 120 && !iap->IsInitialized(); ++frame) frames(1);
    ASSERT_TRUE(iap->IsInitialized());
  }
  static std::vector<std::string> labels(const InappBox& shop) {
    std::vector<std::string> texts;
    for (const auto& row : shop.lsPackItem) texts.push_back(row->txtPriceInapp->text);
    return texts;
  }
  IapController* iap = nullptr;
};

TEST_F(Shop, RowsShowTheCataloguesPricesUntilTheStoreIsReady) {
  InappBox* shop = InappBox::Setup();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->gameObject().activeSelf());  // Setup does not show it
  EXPECT_EQ(InappBox::Setup(), shop);
  open();
  ASSERT_EQ(shop->lsPackItem.size(), 6u);
  EXPECT_EQ(labels(*shop), (std::vector<std::string>{"$2.99", "$0.99", "$4.99", "Watch", "300 coins", "Free"}));
  for (const auto& row : shop->lsPackItem) EXPECT_NE(row->Pack(), nullptr);
  shop->Close();
  // Once the store has answered, the next showing shows its prices.
  initStore();
  open();
  EXPECT_EQ(labels(*shop), (std::vector<std::string>{"$0.99", "$0.99", "$0.99", "Watch", "300 coins", "Free"}));
}

TEST_F(Shop, TheBannerGoesWhileTheShopIsOpenAndComesBackOnceWhenItCloses) {
  goHome();
  ads->CallInitBannerAdmob();
  ASSERT_TRUE(fakes.mediation.bannerShown);
  const int shows = fakes.mediation.bannerShows;
  InappBox& shop = open();
  EXPECT_FALSE(fakes.mediation.bannerShown);
  // Shown again while open: the banner goes again, the rows are not refreshed, the close still
  // brings it back once.
  shop.lsPackItem[0]->txtPriceInapp->text = "unchanged";
  ads->ShowBanner();
  shop.Show();
  EXPECT_FALSE(fakes.mediation.bannerShown);
  EXPECT_EQ(shop.lsPackItem[0]->txtPriceInapp->text, "unchanged");
  const int showsWhileOpen = fakes.mediation.bannerShows;
  shop.Close();
  EXPECT_TRUE(fakes.mediation.bannerShown);
  EXPECT_EQ(fakes.mediation.bannerShows, showsWhileOpen + 1);
  shop.Close();  // a second close without a new Show
  EXPECT_EQ(fakes.mediation.bannerShows, showsWhileOpen + 1);
  EXPECT_EQ(showsWhileOpen, shows + 1);
}

TEST_F(Shop, ALanguageChangeRefreshesTheRowsEvenWhileTheShopIsClosed) {
  InappBox& shop = open();
  frames(1);  // the rows register before their first frame
  shop.Close();
  initStore();
  EXPECT_EQ(labels(shop)[0], "$2.99");
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(labels(shop)[0], "$0.99");
  // A shop destroyed with its rows leaves nothing on the bus to call.
  engine::destroy(shop.gameObject());
  frames(1);
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(InappBox::instance, nullptr);
}

TEST_F(Shop, AStoreRowBuysThroughTheStoresDialog) {
  initStore();
  InappBox& shop = open();
  frames(1);  // the rows bind their buttons before their first frame
  shop.lsPackItem[0]->btBuy->onClick.invoke();
  for (int frame = 0; frame < 30 && !sdk::StoreDialog::IsOpen(); ++frame) frames(1);
  EXPECT_TRUE(sdk::StoreDialog::IsOpen());
  engine::GameObject* buy = game.engine.find("storeBuyBtn");
  ASSERT_NE(buy, nullptr);
  engine::GameObject* message = game.engine.find("StoreDialog/mainPanel/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->getComponent<engine::Text>()->text.find("com.norvu.vondrake.no_ads"), std::string::npos);
}

}  // namespace
