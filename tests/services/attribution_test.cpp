// The attribution wrapper: revenue reaches the revenue module with the network as written and its
// code, keys stay out of the record, conversion data comes only when asked for and shows by key
// names only.
#include "core/DeploymentSettings.h"
#include "engine/storage/atomic_file.h"
#include "services/AppFlyerNorvu.h"
#include "tests/services/services_fixture.h"

#include <gtest/gtest.h>

namespace {

using services_testing::Recorded;
using services_testing::ServicesEngine;

TEST(Attribution, RevenueCarriesTheNetworkAsWrittenWithItsCode) {
  struct Case {
    const char* network;
    int code;
  };
  const Case cases[] = {{"admob", 1},     {"AdMob", 1}, {"MAX", 3},   {"our_max", 3},
                        {"admob-max", 1}, {"", 12},     {"other", 12}};
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path());
  for (const Case& c : cases) {
    // Paid events come in micro-units of the currency; the caller divides.
    AppFlyerNorvu::LogRevenue("select_cup", c.network, "unit-7", "interstitial", 1234567 / 1e6, "EUR");
    const auto sent = Recorded("attribution", "log_ad_revenue").back().arguments;
    EXPECT_EQ(sent["network"], c.network);
    EXPECT_EQ(sent["network_code"], c.code) << c.network;
    EXPECT_DOUBLE_EQ(sent["value"].get<double>(), 1.234567);
    EXPECT_EQ(sent["currency"], "EUR");
    EXPECT_EQ(sent["parameters"], nlohmann::json::parse(R"([["ad_unit", "unit-7"], ["ad_type", "interstitial"],
                                                            ["placement", "select_cup"]])"));
  }
}

TEST(Attribution, StartsWithDeploymentKeysAndHearsConversionsOnlyWhenAsked) {
  for (const bool listen : {false, true}) {
    engine::testing::TempFolder folder;
    ASSERT_TRUE(engine::writeFileAtomically(folder.path() / "deployment.json",
                                            R"({"attribution_dev_key": "k3y0123456789abcdefghi"})"));
    ServicesEngine game(folder.path(),
                        R"({"attribution": {"conversion_data": {"media_source": "organic", "campaign": "x"}}})");
    DeploymentSettings::Load(folder.path() / "deployment.json");
    engine::log::Capture log;
    AppFlyerNorvu& wrapper = game.engine.createObject("AppFlyerNorvu").addComponent<AppFlyerNorvu>();
    wrapper.appId = "app-001";
    wrapper.getConversionData = listen;
    game.Seconds(1);
    const auto init = Recorded("attribution", "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].arguments["dev_key"], "present, length 22");
    EXPECT_EQ(init[0].arguments["app_id"], "present, length 7");
    const auto logged = Recorded("attribution", "log");
    ASSERT_EQ(logged.size(), listen ? 1u : 0u) << "listening: " << listen;
    if (listen) {
      EXPECT_EQ(logged[0].arguments["method"], "didReceiveConversionData");
      EXPECT_EQ(logged[0].arguments["keys"], nlohmann::json::parse(R"(["campaign", "media_source"])"));
    }
    // Not in debug: the data reaches the service's log only, never the game's.
    EXPECT_FALSE(log.contains("organic"));
    EXPECT_FALSE(log.contains("Conversion data"));
    EXPECT_FALSE(log.contains("k3y0123456789"));
  }
}

// A bare start has no deployment file, so no key is expected; a deployment without it is a fault.
TEST(Attribution, AMissingDeveloperKeyIsNewsWithoutADeploymentFileAndAWarningWithOne) {
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "a file without the key" : "no file");
    engine::testing::TempFolder folder;
    if (withFile) {
      ASSERT_TRUE(engine::writeFileAtomically(folder.path() / "deployment.json", R"({"other": "x"})"));
    }
    DeploymentSettings::Load(folder.path() / "deployment.json");
    ServicesEngine game(folder.path());
    engine::log::Capture log;
    game.engine.createObject("AppFlyerNorvu").addComponent<AppFlyerNorvu>();
    game.Seconds(1);
    EXPECT_TRUE(log.contains("attribution reports go nowhere",
                             withFile ? engine::log::Level::Warning : engine::log::Level::Info));
    EXPECT_FALSE(log.contains("attribution reports go nowhere", engine::log::Level::Error));
    DeploymentSettings::Load(folder.path() / "none.json");
  }
}

}  // namespace
