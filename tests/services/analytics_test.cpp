// Analytics: nothing is sent before the ready flag except the queued events, which go out once each,
// in order, when it flips, even while other threads keep logging; a rejected send drops only
// itself; parameters keep their order and kinds.
#include "core/UseProfile.h"
#include "services/AnalyticsController.h"
#include "tests/services/services_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

using services_testing::Recorded;
using services_testing::SentEvents;
using services_testing::ServicesEngine;
using Names = std::vector<std::string>;

// Events logged through LogEventFirebase wait in a queue, while those of the helpers LogInterLoad
// and LogVideoRewardShow are dropped if they come before the flag. The flip must therefore yield
// "first" and "second" but no "ad_inter_load".
TEST(Analytics, BeforeReadyOnlyQueuedEventsSurviveAndTheyGoOutFirstInOrder) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path(), R"({"analytics": {"reject": ["rejected"]}})");
  AnalyticsController& analytics = game.engine.createObject("Analytics").addComponent<AnalyticsController>();
  analytics.LogInterLoad();
  AnalyticsController::LogEventFirebase("first", {{"n", 1.0}});
  AnalyticsController::LogEventFirebase("rejected");
  analytics.LogVideoRewardShow("select_cup");
  AnalyticsController::LogEventFirebase("second");
  AnalyticsController::SetUserProperties();
  EXPECT_TRUE(SentEvents().empty());
  EXPECT_TRUE(Recorded("analytics", "set_user_property").empty());

  AnalyticsController::SetFirebaseInitialized(true);
  // SentEvents leaves out a refused event, while Recorded counts each attempt, so two names here
  // go with three records below.
  EXPECT_EQ(SentEvents(), (Names{"first", "second"}));
  EXPECT_EQ(Recorded("analytics", "log_event").size(), 3u);  // the rejected one was tried, in its place
  AnalyticsController::LogEventFirebase("third");
  analytics.LogInterLoad();
  AnalyticsController::SetFirebaseInitialized(true);  // a second flip sends nothing again
  EXPECT_EQ(SentEvents(), (Names{"first", "second", "third", "ad_inter_load"}));
}

// The flip runs on this thread while the other logs, so an event may be queued, sent from the
// queue or sent directly. Each handover must neither lose nor repeat one.
TEST(Analytics, EventsRacingTheFlipAreSentExactlyOnce) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path());
  constexpr int kEvents = 2000;
  std::atomic<bool> go{false};
  std::thread logger([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kEvents; ++i) AnalyticsController::LogEventFirebase("e" + std::to_string(i));
  });
  go = true;
  // The pause gives the logger time to queue some events before the flip. The checks hold for any
  // timing, but without an overlap they would prove less.
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  AnalyticsController::SetFirebaseInitialized(true);
  // The join comes before the record is read, or events still to be logged would be missing from
  // the count.
  logger.join();
  const Names sent = SentEvents();
  EXPECT_EQ(sent.size(), size_t{kEvents});
  // The total alone could hide a loss behind a repeat: 1999 different names with one sent twice
  // still make 2000, but the set would hold only 1999.
  EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), size_t{kEvents});
}

TEST(Analytics, HelpersSendTheirParametersInOrder) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path());
  // The revenue event takes its "level" from this stored value, since LogAdsRevenue is not given
  // one. LogWatchVideo gets its level as an argument.
  game.engine.prefs().setInt("CURRENT_LEVEL", 4);
  AnalyticsController& analytics = game.engine.createObject("Analytics").addComponent<AnalyticsController>();
  AnalyticsController::SetFirebaseInitialized(true);
  engine::log::Capture log;

  analytics.LogWatchVideo("unlock_drink", true, false, "4");  // and the event named after the placement
  AnalyticsController::LogAdsRevenue("ad_revenue_sdk", "SomeNetwork", "unit-1", "", 0.0125, "USD");
  analytics.LogVideoRewardLoadFail("unlock_drink", "3");

  const auto events = Recorded("analytics", "log_event");
  // LogWatchVideo accounts for two of the four and the other helpers for one each. The assertion
  // stops the test before the indexes below could run past the end.
  ASSERT_EQ(events.size(), 4u);
  using nlohmann::json;
  // Parameters are compared as arrays of pairs because a plain json object sorts its keys and
  // would hide a wrong order. Booleans arrive as the texts "True" and "False".
  EXPECT_EQ(
      events[0].arguments,
      (json{{"name", "watch_video_game"},
            {"parameters", json::array({json::array({"actionWatch", "unlock_drink"}), json::array({"has_ads", "True"}),
                                        json::array({"has_internet", "False"}), json::array({"level", "4"})})}}));
  EXPECT_EQ(events[1].arguments["name"], "unlock_drink");
  EXPECT_EQ(events[1].arguments["parameters"], json::array({json::array({"placement", "unlock_drink"})}));
  // The value stays a number while the level is text, and the empty ad format is sent as a pair
  // instead of being skipped.
  EXPECT_EQ(
      events[2].arguments["parameters"],
      json::array({json::array({"level", "4"}), json::array({"level_mode", "Free"}),
                   json::array({"ad_source", "SomeNetwork"}), json::array({"ad_unit_name", "unit-1"}),
                   json::array({"ad_format", ""}), json::array({"value", 0.0125}), json::array({"currency", "USD"})}));
  // The log line joins names and values with no separator between pairs, so the empty format
  // leaves "ad_format| " directly before "value| ".
  EXPECT_TRUE(log.contains("ad_source| SomeNetworkad_unit_name| unit-1ad_format| value| 0.0125currency| USD"))
      << log.text();
  EXPECT_EQ(events[3].arguments["parameters"],
            json::array({json::array({"placement", "unlock_drink"}), json::array({"errormsg", "3"})}));
}

TEST(Analytics, UserPropertiesGoInTheirOrder) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path());
  UseProfile::SetRetentionD(6);  // the paying type reads the same stored value
  UseProfile::SetDaysPlayed(3);
  game.engine.prefs().setInt("CURRENT_LEVEL", 9);
  AnalyticsController::SetFirebaseInitialized(true);
  AnalyticsController::SetUserProperties();
  // A list of pairs keeps both "retent_type" entries and their places; a map would merge them.
  std::vector<std::pair<std::string, std::string>> set;
  for (auto& e : Recorded("analytics", "set_user_property"))
    set.emplace_back(e.arguments["name"], e.arguments["value"]);
  EXPECT_EQ(set, (std::vector<std::pair<std::string, std::string>>{
                     {"retent_type", "6"}, {"days_played", "3"}, {"retent_type", "6"}, {"level", "9"}}));
}

}  // namespace
