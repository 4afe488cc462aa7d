// Whole headless runs of the developer page, --scene Template: purchases through the stand-in
// store and its "TEST STORE" dialog, the shop's banner rule, the rate popup's store page and the
// restore on the Apple platform, read back from services-log.jsonl, the preferences and the
// script's own checks.
#include "engine/storage/atomic_file.h"
#include "engine/storage/prefs_store.h"
#include "tests/app/run_log.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace run_log;

constexpr const char* kNoAds = "com.norvu.vondrake.no_ads";

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Runs the page for `seconds` with `script` (its lines) and the services settings `services`.
int RunPage(const fs::path& data, const std::string& services, const std::string& script, int seconds) {
  Write(data / "services.json", services);
  Write(data / "page.script", script);
  return RunGame(data, (data / "services.json").string(),
                 "--scene Template --script \"" + (data / "page.script").string() + "\"", seconds);
}

std::string Output(const fs::path& data) { return engine::readWholeFile(data / "run.out").value_or(""); }

// Opens the shop on an initialised store and taps the no-ads pack's price.
constexpr const char* kBuyNoAds =
    "at 1 tap initStoreBtn\n"
    "at 2 tap showShopBtn\n"
    "at 2.6 tap ShopBox(Clone)/mainPanel/Row1_NoAds1/btBuy\n";

TEST(TemplateRun, AStorePackBoughtInTheTestStoreIsAnnouncedAndOwnedInTheNextRun) {
  const fs::path data = FreshFolder("template-buy-data");
  ASSERT_EQ(RunPage(data, "{}",
                    std::string(kBuyNoAds) + "at 3.2 screenshot " + (data / "store.png").string() +
                        "\nat 3.4 tap storeBuyBtn\n",
                    5),
            0)
      << Output(data);
  auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  ExpectInOrder(runs[0], {"store initialize", "store initialized", "store initiate_purchase", "store process_purchase",
                          "analytics log_event", "store purchase_processed"});
  const auto& event = runs[0][Find(runs[0], "analytics log_event", Find(runs[0], "store process_purchase"))];
  EXPECT_EQ(event.arguments["name"], "inapp_event");
  EXPECT_EQ(event.arguments["parameters"][0][1], kNoAds);

  // The next start's receipt scan finds the non-consumable and marks it bought.
  ASSERT_EQ(RunPage(data, "{}", "at 1 tap initStoreBtn\n", 3), 0) << Output(data);
  auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
  EXPECT_EQ(prefs->getInt(std::string("Is_Buy_") + kNoAds, 0), 1);
}

TEST(TemplateRun, ACancelledOrFailedPurchaseGrantsNothing) {
  struct Case {
    const char* name;
    const char* services;
    const char* answer;  // the script's line that ends the purchase, if the dialog asks
  };
  const Case cases[] = {
      {"cancel-tapped", "{}", "at 3.4 tap storeCancelBtn\n"},
      {"cancel", R"({"store": {"purchase": "cancel"}})", ""},
      {"fail", R"({"store": {"purchase": "fail", "fail_reason": "payment_declined"}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = FreshFolder(std::string("template-no-buy-") + c.name);
    ASSERT_EQ(RunPage(data, c.services, std::string(kBuyNoAds) + c.answer, 5), 0) << Output(data);
    const auto runs = ReadRuns(data / "services-log.jsonl");
    ASSERT_EQ(runs.size(), 1u);
    ExpectInOrder(runs[0], {"store initiate_purchase", "store purchase_failed"});
    EXPECT_EQ(Find(runs[0], "store process_purchase"), -1);
    for (const Entry& e : runs[0]) {
      if (e.service == "analytics" && e.operation == "log_event") {
        EXPECT_NE(e.arguments["name"], "inapp_event");
      }
    }
    ASSERT_EQ(RunPage(data, c.services, "at 1 tap initStoreBtn\n", 3), 0) << Output(data);
    auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
    EXPECT_EQ(prefs->getInt(std::string("Is_Buy_") + kNoAds, 0), 0);
  }
}

TEST(TemplateRun, TheShopHidesTheBannerAndItsCloseShowsItOnce) {
  const fs::path data = FreshFolder("template-shop-banner-data");
  ASSERT_EQ(
      RunPage(data, "{}", "at 2 tap showShopBtn\nat 3 tap closeBtn\nat 3.5 tap showRateBtn\nat 4 tap btnClose\n", 5), 0)
      << Output(data);
  const auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  const auto& run = runs[0];
  // The page started the banner; the shop took it away, and its close alone put it back.
  const int shown = Find(run, "mobile_ads banner.show");
  ASSERT_GE(shown, 0);
  const int hidden = Find(run, "mobile_ads banner.hide", shown);
  ASSERT_GE(hidden, 0);
  const int back = Find(run, "mobile_ads banner.show", hidden);
  ASSERT_GE(back, 0);
  EXPECT_GE(run[back].time, 3.0);
  EXPECT_EQ(Count(run, "mobile_ads banner.show", back + 1), 0);
  EXPECT_EQ(Count(run, "mobile_ads banner.hide", hidden + 1), 0);
}

TEST(TemplateRun, FiveStarsOpenTheStorePageOfTheDeployment) {
  const fs::path data = FreshFolder("template-rate-data");
  Write(data / "deployment.json", R"({"OPEN_LINK_RATE": "https://store.example/vondrake"})");
  ASSERT_EQ(RunPage(data, "{}",
                    "at 1 tap showRateBtn\nat 1.8 tap star5\nat 2 tap btnConfirm\n"
                    "at 2.2 expect link https://store.example/vondrake\n",
                    3),
            0)
      << Output(data);
  auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
  EXPECT_EQ(prefs->getInt("CAN_SHOW_RATE", 1), 0);
}

TEST(TemplateRun, ARestoreOnTheApplePlatformEndsInTheConfirmBox) {
  const fs::path data = FreshFolder("template-restore-data");
  ASSERT_EQ(RunPage(data, R"({"store": {"platform": "iphone"}})",
                    "at 1 tap initStoreBtn\nat 2 tap restoreBtn\n"
                    "at 2.8 expect text ConfirmBox(Clone)/mainPanel/Message Restore Successful\n"
                    "at 2.8 screenshot " +
                        (data / "restore.png").string() + "\n",
                    3),
            0)
      << Output(data);
  const auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  ExpectInOrder(runs[0], {"store initialized", "store restore_transactions", "store restore_finished"});
}

}  // namespace
