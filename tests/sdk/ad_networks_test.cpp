// The local ad networks as their settings script them: fill rules, display failures, rewards
// watched to the end or not, the overlay with its close control, closing by itself in headless
// runs, and a call record that never holds an ad unit id.
#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/tasks/main_thread.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ad_stage.h"
#include "sdk/ads/local_mediation_sdk.h"
#include "sdk/ads/local_mobile_ads_sdk.h"
#include "sdk/stand_in.h"

#include <gtest/gtest.h>

namespace {

// Scripts the local ad networks with small JSON settings, steps the engine by hand at 60 frames a
// second and compares what the networks report with what is on screen. Loads are answered on later
// frames, so a test makes a call, lets some seconds pass and only then looks. The full-screen
// overlay and the banners live on one shared stage, which tests also use to close an ad as a
// player would. Settings, the headless flag, the main-thread queue and the call record are shared
// too, so the fixture resets them around each test.
constexpr const char* kUnit = "0123456789abcdef";

class AdNetworks : public ::testing::Test {
 protected:
  void SetUp() override { sdk::ServiceLog::clear(); }
  // These are static states that would otherwise carry over into the next test. Clearing the queue
  // also drops answers still waiting, whose callbacks may refer to objects of the test that just
  // ended.
  void TearDown() override {
    sdk::ServiceSettings::reset();
    sdk::AdStage::setHeadless(false);
    engine::MainThread::clear();
  }
  // Wraps the text in the "ads" section, so a case writes only what goes inside it.
  void settings(const std::string& ads) { sdk::ServiceSettings::loadText(R"({"ads": )" + ads + "}", "ads-test.json"); }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
  // whole number does not lose one. For example, 0.1 s is 6 frames and 1.2 s is 72.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.frame(1.f / 60);
  }
  // A fresh mediation network, ready, listening to its interstitial and rewarded events.
  void start() {
    // Replacing the pointer destroys the previous case's network along with the listeners added to
    // it, so a loop can call this once per case.
    network = std::make_unique<sdk::LocalMediationSdk>();
    sdk::LocalMediationSdk& mediation = *network;
    mediation.setSdkInitializedCallback([] {});
    mediation.initializeSdk();
    for (sdk::MediationSdk::AdEvents* events : {&mediation.interstitial, &mediation.rewarded}) {
      // Both formats write to the same list, which keeps their relative order. Only the rewarded
      // entries carry a prefix.
      const std::string prefix = events == &mediation.interstitial ? "" : "rewarded ";
      events->loaded.add([this, prefix](const std::string&) { heard.push_back(prefix + "loaded"); });
      events->loadFailed.add([this, prefix](const std::string&, int) { heard.push_back(prefix + "loadFailed"); });
      events->displayed.add([this, prefix](const std::string&) { heard.push_back(prefix + "displayed"); });
      events->displayFailed.add([this, prefix](const std::string&, int) { heard.push_back(prefix + "displayFailed"); });
      events->receivedReward.add(
          [this, prefix](const std::string&, const sdk::MediationReward&) { heard.push_back(prefix + "reward"); });
      events->hidden.add([this, prefix](const std::string&) { heard.push_back(prefix + "hidden"); });
      events->revenuePaid.add([this, prefix](const std::string&, const sdk::MediationAdInfo& info) {
        heard.push_back(prefix + "paid " + info.adFormat);
      });
    }
    seconds(0.5f);
  }
  bool overlayUp() const {
    const engine::GameObject* full = engine.find("adFullScreen");
    return full && full->activeInHierarchy() && engine.find("adCloseBtn");
  }

  // Declared before the network, so it is destroyed after it.
  engine::Engine engine;
  std::unique_ptr<sdk::LocalMediationSdk> network;
  std::vector<std::string> heard;
};

TEST_F(AdNetworks, FillRulesDecideEachLoad) {
  struct Case {
    const char* fill;
    std::vector<std::string> answers;
  };
  // A number fills by count: with 2, only the second of the three loads gets an ad.
  const std::vector<Case> cases{
      {R"("always")", {"loaded", "loaded", "loaded"}},
      {R"("never")", {"loadFailed", "loadFailed", "loadFailed"}},
      {"2", {"loadFailed", "loaded", "loadFailed"}},
  };
  for (const Case& c : cases) {
    // The fill is spliced in as raw JSON, which is why the word rules in the table bring their own
    // quotes and the number has none.
    settings(std::string(R"({"interstitial": {"fill": )") + c.fill + R"(, "delay": 0.1}})");
    sdk::LocalMediationSdk fresh;
    fresh.setSdkInitializedCallback([] {});
    fresh.initializeSdk();
    std::vector<std::string> answers;
    fresh.interstitial.loaded.add([&](const std::string&) { answers.push_back("loaded"); });
    fresh.interstitial.loadFailed.add([&](const std::string&, int) { answers.push_back("loadFailed"); });
    for (int load = 0; load < 3; ++load) {
      fresh.loadInterstitial(kUnit);
      EXPECT_FALSE(fresh.isInterstitialReady(kUnit));  // never inside the call
      seconds(0.5f);
      // A filled ad is shown and then closed to use it up. Left ready, it would make the check
      // right after the next load fail.
      if (fresh.isInterstitialReady(kUnit)) fresh.showInterstitial(kUnit, "p");
      seconds(0.1f);
      if (sdk::AdStage::get().showingFullScreen()) sdk::AdStage::get().closeFullScreen();
      seconds(0.1f);
    }
    EXPECT_EQ(answers, c.answers) << c.fill;
  }
}

TEST_F(AdNetworks, RewardsComeOnlyForAdsWatchedToTheEnd) {
  struct Case {
    const char* what;
    const char* settings;
    float watchSeconds;
    std::vector<std::string> heard;
  };
  // An ad must stay up for 1 s to earn its reward. The loop adds 0.1 s to the watch time, so 1.2
  // gives 1.3 s and the reward, while 0.5 gives 0.6 s and none. Revenue is paid on display, so a
  // case that gets no reward still expects the paid entry.
  const std::vector<Case> cases{
      {"watched",
       R"({"reward_seconds": 1})",
       1.2f,
       {"rewarded displayed", "rewarded paid REWARDED", "rewarded reward", "rewarded hidden"}},
      {"closed early",
       R"({"reward_seconds": 1})",
       0.5f,
       {"rewarded displayed", "rewarded paid REWARDED", "rewarded hidden"}},
      {"network grants none",
       R"({"reward_seconds": 1, "rewarded": {"grants_reward": false}})",
       1.2f,
       {"rewarded displayed", "rewarded paid REWARDED", "rewarded hidden"}},
      {"display fails", R"({"rewarded": {"display_fails": true}})", 0, {"rewarded displayFailed"}},
  };
  for (const Case& c : cases) {
    settings(c.settings);
    heard.clear();
    start();
    network->loadRewardedAd(kUnit);
    seconds(1);
    ASSERT_TRUE(network->isRewardedAdReady(kUnit)) << c.what;
    // Drops the load's own events, leaving only what the show causes.
    heard.clear();
    network->showRewardedAd(kUnit, "select_cup");
    seconds(0.1f);
    // A watch time of 0 marks the case whose display fails, where no overlay may appear.
    EXPECT_EQ(overlayUp(), c.watchSeconds > 0) << c.what;
    seconds(c.watchSeconds);
    if (overlayUp()) sdk::AdStage::get().closeFullScreen();
    seconds(0.1f);
    EXPECT_FALSE(overlayUp()) << c.what;
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

TEST_F(AdNetworks, HeadlessFullScreenAdsCloseByThemselves) {
  sdk::AdStage::setHeadless(true);
  start();
  network->loadInterstitial(kUnit);
  seconds(1);
  heard.clear();
  network->showInterstitial(kUnit, "select_cup");
  // The two waits bracket the automatic close: the overlay is still up after 3.9 s and gone by 4.2
  // s. Comparing the whole list in between also proves that the hidden event has not come early.
  seconds(3.9f);
  EXPECT_TRUE(overlayUp());
  EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "paid INTER"}));
  seconds(0.3f);
  EXPECT_FALSE(overlayUp());
  EXPECT_EQ(heard.back(), "hidden");
}

TEST_F(AdNetworks, TheRecordKeepsCallsAndAnswersButNoAdUnitId) {
  start();
  network->setSdkKey("a-very-secret-sdk-key");
  network->loadInterstitial(kUnit);
  seconds(1);
  sdk::LocalMobileAdsSdk mobile;
  mobile.loadAppOpenAd(kUnit, sdk::ScreenOrientation::Portrait, {}, [](auto, auto) {});
  seconds(1);
  std::vector<std::string> operations;
  for (const sdk::ServiceEvent& event : sdk::ServiceLog::events()) {
    // Searching the dumped arguments finds the id under whatever field name or depth it might be
    // stored.
    const std::string text = event.arguments.dump();
    EXPECT_EQ(text.find(kUnit), std::string::npos) << event.operation;
    EXPECT_EQ(text.find("secret-sdk"), std::string::npos) << event.operation;
    operations.push_back(event.kind + " " + event.service + " " + event.operation);
  }
  // Other entries may stand between these; only their presence is checked, not their order.
  for (const char* expected : {"call ad_mediation setSdkKey", "call ad_mediation loadInterstitial",
                               "callback ad_mediation interstitial.loaded", "call mobile_ads loadAppOpenAd",
                               "callback mobile_ads appOpen.loaded"})
    EXPECT_NE(std::find(operations.begin(), operations.end(), expected), operations.end()) << expected;
}

TEST_F(AdNetworks, TheCollapsibleBannerOpensExpandedAndIsAStripAtTheBottom) {
  sdk::LocalMobileAdsSdk mobile;
  auto view = mobile.createBannerView(kUnit, mobile.anchoredAdaptiveBannerSize(540), sdk::AdPosition::Bottom);
  int paid = 0;
  view->paid.add([&](const sdk::AdValue& value) {
    ++paid;
    EXPECT_EQ(value.valueMicros, 1200);
  });
  view->show();
  view->loadAd({.extras = {{"collapsible", "bottom"}}});
  // Asking to show the banner before its ad has arrived puts nothing on screen, since the load is
  // answered on a later frame.
  EXPECT_FALSE(sdk::AdStage::get().bannerVisible(sdk::BannerStrip::Collapsible));
  seconds(1);
  sdk::AdStage& stage = sdk::AdStage::get();
  EXPECT_TRUE(stage.bannerVisible(sdk::BannerStrip::Collapsible));
  EXPECT_TRUE(stage.collapsibleBannerExpanded());
  EXPECT_EQ(paid, 1);
  view->destroy();
  EXPECT_FALSE(stage.bannerVisible(sdk::BannerStrip::Collapsible));
  view->loadAd({});
  seconds(1);
  EXPECT_EQ(paid, 1);  // nothing after destroy
}

// A full-screen ad is above everything, the expanded collapsible banner too: a tap on the bottom of
// its card, where the banner lies beneath, lands on the ad.
TEST_F(AdNetworks, AFullScreenAdCoversTheBanners) {
  engine::Screen::setSize(540, 960);  // half a window pixel per reference unit
  engine::UiSystem ui(engine);
  engine.addSystem(ui);
  sdk::AdStage& stage = sdk::AdStage::get();
  // Both strips are visible and the collapsible one is expanded before the ad opens, so the ad has
  // to win the tap over banners that are really there.
  stage.setBannerVisible(sdk::BannerStrip::Mediation, true);
  stage.setBannerVisible(sdk::BannerStrip::Collapsible, true);
  stage.expandCollapsibleBanner();
  ASSERT_TRUE(stage.showFullScreen({.kind = "Interstitial", .placement = "select_cup"}, [](bool) {}));
  seconds(0.1f);
  // Positions must be worked out before the raycast can hit anything.
  ui.layout();
  // Names the ad surface a tap lands on. The point is halved into window pixels, so {540, 1520}
  // becomes {270, 760}. The hit may be a child such as a label, so the walk goes up through the
  // parents to the first ad root, and a miss gives "nothing".
  const auto under = [&](engine::Vec2 reference) -> std::string {
    const engine::GameObject* hit = ui.raycast(reference * 0.5f);
    for (; hit; hit = hit->transform().parent())
      if (hit->name() == "adFullScreen" || hit->name().starts_with("adBanner") || hit->name() == "adCollapsibleBanner")
        return hit->name();
    return "nothing";
  };
  EXPECT_EQ(under({540, 1520}), "adFullScreen");  // the card's bottom, over the expanded banner
  EXPECT_EQ(under({540, 1880}), "adFullScreen");  // the strips' own place
  stage.closeFullScreen();
  EXPECT_NE(under({540, 1880}), "adFullScreen");
  // The UI system is a local that dies before the fixture's engine, so the engine must let go of
  // it first.
  engine.removeSystem(ui);
}

}  // namespace
