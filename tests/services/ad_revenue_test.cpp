// Every paid impression reaches attribution once and then analytics as its revenue events, in the
// letter case and units each source reports in.
#include "sdk/stand_in.h"
#include "services/AnalyticsController.h"
#include "tests/services/ads_world.h"

namespace {

using ads_testing::AdsWorld;

// Pays one impression at a time through the hand-driven ad SDKs and compares what the service log
// then holds. Read() sorts the log into analytics names with their parameters and attribution
// arguments, so order can be checked within analytics but not between the two services. It takes
// everything logged since the last clear, so each payment is preceded by a clear and read straight
// after.
struct Reported {
  std::vector<std::string> analytics;  // event names in order
  std::vector<nlohmann::json> analyticsParameters;
  std::vector<nlohmann::json> attribution;  // log_ad_revenue arguments
};

Reported Read() {
  Reported reported;
  for (const sdk::ServiceEvent& event : sdk::ServiceLog::events()) {
    if (event.service == "analytics" && event.operation == "log_event") {
      reported.analytics.push_back(event.arguments["name"]);
      reported.analyticsParameters.push_back(event.arguments["parameters"]);
    }
    if (event.service == "attribution" && event.operation == "log_ad_revenue")
      reported.attribution.push_back(event.arguments);
  }
  return reported;
}

class AdRevenueReports : public AdsWorld {
 public:
  void SetUp() override {
    AdsWorld::SetUp();
    // Events logged while the flag is down are queued or dropped, so it goes up before any
    // payment; the clear after it removes what start-up and the flip recorded.
    AnalyticsController::SetFirebaseInitialized(true);
    sdk::ServiceLog::clear();
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so it is lowered again for the next test.
    AnalyticsController::SetFirebaseInitialized(false);
    AdsWorld::TearDown();
  }
};

TEST_F(AdRevenueReports, EachSourceReportsOnceToAttributionThenToAnalytics) {
  struct Case {
    const char* source;
    std::function<void(AdsWorld&)> pay;
    std::vector<std::string> events;
    const char* adSource;  // of the first analytics event
    double value;
  };
  const std::vector<Case> cases{
      {"mediation interstitial",
       [](AdsWorld& w) {
         w.interstitial.revenuePaid.fire(w.unit(), {.adUnitIdentifier = "Unit-A",
                                                    .adFormat = "INTER",
                                                    .networkName = "SomeNetwork",
                                                    .placement = "select_cup",
                                                    .revenue = 0.0125});
       },
       {"ad_impression", "ad_revenue_sdk", "real_time_rev_fix"},
       "SomeNetwork",
       0.0125},
      {"collapsible banner, 12,345 micros",
       [](AdsWorld& w) {
         w.goHome();
         w.ads->CallInitBannerAdmob();
         // Changing scene and creating the banner may log events of their own, so the log is
         // cleared again just before the payment.
         sdk::ServiceLog::clear();
         w.fakes.mobile.banners.back()->paid.fire({12'345, "EUR"});
       },
       {"ad_impression", "sub_rev_fix", "real_time_rev_fix", "ad_revenue_sdk"},
       "admob",
       0.012345},
  };
  for (const Case& c : cases) {
    sdk::ServiceLog::clear();
    c.pay(*this);
    const Reported reported = Read();
    ASSERT_EQ(reported.attribution.size(), 1u) << c.source;
    EXPECT_EQ(reported.analytics, c.events) << c.source;
    // Stops the test here, because the loop below indexes the first event's parameters.
    ASSERT_FALSE(reported.analyticsParameters.empty()) << c.source;
    // Parameters are [name, value] pairs in order.
    bool sourceFound = false, valueFound = false;
    // Both flags start false, so a missing parameter fails the case just as a wrong value does.
    for (const auto& pair : reported.analyticsParameters[0]) {
      if (pair[0] == "ad_source") sourceFound = pair[1] == c.adSource;
      if (pair[0] == "value") valueFound = std::abs(pair[1].get<double>() - c.value) < 1e-12;
    }
    EXPECT_TRUE(sourceFound && valueFound) << c.source << ": " << reported.analyticsParameters[0].dump();
  }
  // The mediation's later events carry the texts in lower case.
  sdk::ServiceLog::clear();
  interstitial.revenuePaid.fire(
      unit(), {.adUnitIdentifier = "Unit-A", .adFormat = "INTER", .networkName = "SomeNetwork", .revenue = 0.01});
  const Reported reported = Read();
  ASSERT_EQ(reported.analyticsParameters.size(), 3u);
  // The search is case-sensitive and includes the JSON quotes, so only a whole lower-case string
  // matches; "SomeNetwork" would not.
  EXPECT_NE(reported.analyticsParameters[1].dump().find("\"somenetwork\""), std::string::npos);
  EXPECT_NE(reported.analyticsParameters[1].dump().find("\"inter\""), std::string::npos);
}

}  // namespace
