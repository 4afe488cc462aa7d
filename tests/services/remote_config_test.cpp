// Remote configuration: a key counts only once an activation listed it, values read the same on
// every device whatever its locale, the fetch cache and throttling of the service, and the key set
// that a later run (offline included) starts from.
#include "core/GameController.h"
#include "services/GRemoteConfig.h"
#include "services/GameServices.h"
#include "services/RemoteConfigController.h"
#include "tests/services/fake_remote_config.h"
#include "tests/services/services_fixture.h"

#include <gtest/gtest.h>

#include <locale>
#include <map>

namespace {

using services_testing::FakeRemoteConfig;
using services_testing::Recorded;
using services_testing::ServicesEngine;

// Reloads while a fake with no values added stands in for the service, so the process-wide key set
// ends up empty. ResetServices does not touch that set and it outlives a ServicesEngine, so a test
// that expects a default before its first activation has to call this first.
void ForgetKnownKeys() {
  FakeRemoteConfig none;
  RemoteConfigController::ReloadFirebaseKeys();
}

// A device whose numbers use a decimal comma.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The char value 3 is a group size, not the digit '3': under this facet a stream writes 1000 as
  // 1.000.
  std::string do_grouping() const override { return "\3"; }
};

// std::locale::global installs the new locale and returns the old one, so the constructor saves
// and switches in one step. The destructor puts the old one back even when an ASSERT leaves the
// test early; otherwise later tests would run with decimal commas.
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~ScopedLocale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

struct ForceRule {
  std::string version;
  bool force = false;
};
// nlohmann::json finds this by argument-dependent lookup, so it has to stay in the namespace of
// ForceRule. at() throws on a missing key and get_to() on a wrong type, so an incomplete record
// fails as a whole instead of keeping the defaults of the struct.
void from_json(const nlohmann::json& j, ForceRule& rule) {
  j.at("version").get_to(rule.version);
  j.at("force").get_to(rule.force);
}

TEST(RemoteConfig, ValuesReadAsTheGettersTypeOnEveryLocale) {
  // The locale owns the facet passed with new and deletes it with the last locale that uses it, so
  // no delete belongs here.
  ScopedLocale comma(std::locale(std::locale::classic(), new CommaDecimal));
  FakeRemoteConfig service;
  struct Case {
    const char* text;
    // An expectation equal to its default means the text gave no value of that type: "7.0" leaves
    // the int at -1 but reads as 7 for the float. As the bool default is true, the rows expecting
    // false are the ones where the text itself decides.
    bool asBool;    // default true
    int32_t asInt;  // default -1
    float asFloat;  // default -1
  };
  // The float getter drops commas as group separators, whatever the group length, so "1,5" gives
  // 15 and not 1.5, while a leading comma (",5") rejects the text. The int getter takes no comma,
  // point or exponent, and a value one past INT32_MAX falls back to the default instead of
  // wrapping. An empty text is false as a bool but no number.
  const Case cases[] = {
      {"TRUE", true, -1, -1},
      {"on", true, -1, -1},
      {"Y", true, -1, -1},
      {"", false, -1, -1},
      {"off", false, -1, -1},
      {"maybe", true, -1, -1},
      {" 7 ", true, 7, 7},
      {"7.0", true, -1, 7},
      {"1,000", true, -1, 1000},
      {"0", false, 0, 0},
      {"+12", true, 12, 12},
      {"-2147483648", true, INT32_MIN, -2147483648.f},
      {"2147483648", true, -1, 2147483648.f},
      {"7.5", true, -1, 7.5f},
      {"0.5", true, -1, 0.5f},
      {"1,5", true, -1, 15},
      {"abc", true, -1, -1},
      {"1e3", true, -1, 1000},
      {"-.25", true, -1, -0.25f},
      {"1.5.2", true, -1, -1},
      {",5", true, -1, -1},
      {"1e", true, -1, -1},
      {"1", true, 1, 1},
  };
  for (const Case& c : cases) service.active["k"] = c.text;
  // The reload lists "k" while its value is empty, which shows that an empty value still makes a
  // known key. The loop below then changes the value without another reload: the reload fixes
  // which keys count, and the getters read the current value.
  service.active["k"] = "";
  RemoteConfigController::ReloadFirebaseKeys();
  for (const Case& c : cases) {
    service.active["k"] = c.text;
    EXPECT_EQ(RemoteConfigController::GetBoolConfig("k", true), c.asBool) << '"' << c.text << '"';
    EXPECT_EQ(RemoteConfigController::GetIntConfig("k", -1), c.asInt) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("k", -1), c.asFloat) << '"' << c.text << '"';
    EXPECT_EQ(RemoteConfigController::GetStringConfig("k", "none"), c.text);
  }
  // The twin keeps its own, never filled, key set.
  EXPECT_EQ(GRemoteConfig::GetIntConfig("k", -1), -1);
}

TEST(RemoteConfig, OnlyKeysOfTheLastReloadCount) {
  FakeRemoteConfig service;
  service.active = {{"old", "3"}};
  RemoteConfigController::ReloadFirebaseKeys();
  service.active = {{"new", "4"}};  // activated on the service, not yet reloaded
  EXPECT_EQ(RemoteConfigController::GetIntConfig("new", 0), 0);
  // A key the service no longer holds reads as absent, not as its empty value.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("old", 9), 9);
  // An empty value would read as false here, as the "" row of the table above shows, so true
  // proves that the default was used.
  EXPECT_TRUE(RemoteConfigController::GetBoolConfig("old", true));
  RemoteConfigController::ReloadFirebaseKeys();
  EXPECT_EQ(RemoteConfigController::GetIntConfig("new", 0), 4);
  EXPECT_EQ(RemoteConfigController::GetIntConfig("old", 9), 9);
}

TEST(RemoteConfig, JsonValuesFillARecordOrLogWhyNot) {
  FakeRemoteConfig service;
  service.active = {{"rule", R"({"version": "1.2", "force": true})"}, {"broken", "{not json"}, {"empty", ""}};
  RemoteConfigController::ReloadFirebaseKeys();
  engine::log::Capture log;
  std::optional<ForceRule> rule;
  ASSERT_TRUE(RemoteConfigController::GetJsonConfig("rule", rule));
  EXPECT_EQ(rule->version, "1.2");
  EXPECT_TRUE(rule->force);
  // The optional still holds the record read above, so a failed call has to empty it and not
  // merely leave it alone.
  EXPECT_FALSE(RemoteConfigController::GetJsonConfig("empty", rule));
  EXPECT_FALSE(RemoteConfigController::GetJsonConfig("unknown", rule));
  EXPECT_FALSE(rule);
  // An empty value and an unknown key are ordinary outcomes and stay silent; text that does not
  // parse is logged as an error with the type and the key.
  EXPECT_FALSE(log.contains("GetJsonConfig"));
  EXPECT_FALSE(RemoteConfigController::GetJsonConfig("broken", rule));
  EXPECT_FALSE(rule);
  EXPECT_TRUE(log.contains("ForceRule , key broken, exception:", engine::log::Level::Error)) << log.text();
}

// Runs the first scene the way a start of the game does, for `seconds`.
void RunGame(const std::filesystem::path& folder, const std::string& settings, double seconds,
             const std::function<void(ServicesEngine&)>& check) {
  // The start hook runs before the scene starts, because it reloads the stored keys that the first
  // frames may already read. The check runs while the engine is alive, since its destructor resets
  // the service settings.
  ServicesEngine game(folder, settings);
  game.RunStartHookIfAlreadyUsed();
  game.engine.start("Loading");
  game.Seconds(seconds);
  check(game);
}

TEST(RemoteConfig, AFirstRunOfflineUsesDefaultsAndLaterRunsStartFromTheLastActivation) {
  engine::testing::TempFolder folder;
  const std::string offline = R"({"network": {"online": false}})";
  const std::string online =
      R"({"remote_config": {"values": {"delay_show_initi_ads_2": "12.5", "max_level_show_rate": 40}}})";
  // 65 seconds are 3900 frames. Even after that many, an offline first run has recorded no
  // remote_config event, and the getter returns the default passed to it.
  RunGame(folder.path(), offline, 65, [](ServicesEngine&) {
    EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads_2", 75), 75);
    EXPECT_TRUE(UseProfile::IsFirstTimeInstall());
    EXPECT_TRUE(Recorded("remote_config").empty());
  });
  // The next run fetches and activates; its keys count from then on.
  {
    // The block ends this engine before the next one is built. Its destructor clears the
    // main-thread queue and resets the settings, which would otherwise wipe what the next
    // constructor had just loaded.
    ServicesEngine game(folder.path(), online);
    game.RunStartHookIfAlreadyUsed();
    game.engine.start("Loading");
    EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads_2", 75), 75);
    ASSERT_TRUE(
        game.RunUntil([] { return RemoteConfigController::GetIntConfig("max_level_show_rate", 31) == 40; }, 10));
    // The settings give this value as a JSON string and max_level_show_rate as a JSON number; both
    // read as numbers.
    EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads_2", 75), 12.5f);
    EXPECT_FALSE(UseProfile::IsFirstTimeInstall());
  }
  // Offline again: the start hook reloads what the last run activated, before any frame.
  ServicesEngine game(folder.path(), offline);
  ForgetKnownKeys();  // whatever the last run left in this process
  // Getting the default proves the key set is empty, so the 40 read after the start comes from the
  // start hook's reload and not from a leftover of the previous block.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("max_level_show_rate", 31), 31);
  game.RunStartHookIfAlreadyUsed();
  game.engine.start("Loading");
  EXPECT_EQ(RemoteConfigController::GetIntConfig("max_level_show_rate", 31), 40);
  game.Seconds(3);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads_2", 75), 12.5f);
}

TEST(RemoteConfig, FetchesWithinSixHoursAreAnsweredFromTheCache) {
  engine::testing::TempFolder folder;
  const engine::DateTime start(2025, 6, 10, 8, 0, 0, engine::DateTimeKind::Utc);
  game_testing::PinnedClock clock(start);
  ServicesEngine game(folder.path(), R"({"remote_config": {"values": {"k": 1}}})");
  // Runs one fetch to its end and tells who answered it, taken from the newest fetch_result. The
  // vector from Recorded is a temporary that lives until the end of the return statement, so get()
  // copies the string out in time.
  auto cycle = [&] {
    auto task = RemoteConfigController::FetchData();
    EXPECT_TRUE(game.RunUntil([&] { return task.isCompleted(); }, 5));
    return Recorded("remote_config", "fetch_result").back().arguments["answered_from"].get<std::string>();
  };
  EXPECT_EQ(cycle(), "server");
  // The task ends before the activation does, so the value has to be waited for and cannot be
  // checked right after cycle().
  ASSERT_TRUE(game.RunUntil([] { return RemoteConfigController::GetIntConfig("k", 0) == 1; }, 5));
  sdk::ServiceSettings::loadText(R"({"remote_config": {"values": {"k": 2}}})", "new server values");
  // The cache's age follows the pinned clock. At 5.9 hours the old answer stands and k stays 1
  // although the server already holds 2; at 6.1 hours the server is asked again and k becomes 2.
  clock.set(start.addHours(5.9));
  EXPECT_EQ(cycle(), "cache");
  game.Seconds(1);
  EXPECT_EQ(RemoteConfigController::GetIntConfig("k", 0), 1);
  clock.set(start.addHours(6.1));
  EXPECT_EQ(cycle(), "server");
  EXPECT_TRUE(game.RunUntil([] { return RemoteConfigController::GetIntConfig("k", 0) == 2; }, 5));
}

TEST(RemoteConfig, AThrottledFetchLogsWhenItEndsAndKeepsTheKnownValues) {
  engine::testing::TempFolder folder;
  const engine::DateTime start(2025, 6, 10, 8, 0, 0, engine::DateTimeKind::Utc);
  game_testing::PinnedClock clock(start);
  // 36000 seconds are ten hours. The second fetch, seven hours after the first, is past the
  // six-hour cache but still three hours short of the end of the throttling, which the log gives
  // in local time.
  ServicesEngine game(folder.path(), R"({"remote_config": {"values": {"k": 1}, "throttle_seconds": 36000}})");
  auto first = RemoteConfigController::FetchData();
  ASSERT_TRUE(game.RunUntil([] { return RemoteConfigController::GetIntConfig("k", 0) == 1; }, 5));
  clock.set(start.addHours(7));  // past the cache, inside the throttle window
  engine::log::Capture log;
  auto second = RemoteConfigController::FetchData();
  ASSERT_TRUE(game.RunUntil([&] { return second.isCompleted(); }, 5));
  EXPECT_TRUE(second.isCompletedSuccessfully());  // the handling itself did not fail
  game.Seconds(0.5);
  EXPECT_TRUE(log.contains("Fetch encountered an error.")) << log.text();
  EXPECT_TRUE(log.contains("Fetch throttled until " + start.addHours(10).toLocalTime().toString())) << log.text();
  EXPECT_EQ(RemoteConfigController::GetIntConfig("k", 0), 1);
  // True although the last fetch brought no values: the flag tells that fetching has ended, not
  // that it succeeded.
  EXPECT_TRUE(RemoteConfigController::isFetchDone());
}

TEST(RemoteConfig, TheFetchCycleEndsBeforeItsActivation) {
  engine::testing::TempFolder folder;
  // Other tests in this process list the key "k" too, and with their key set still in place the
  // default expected below would not be certain.
  ForgetKnownKeys();
  ServicesEngine game(folder.path(), R"({"remote_config": {"values": {"k": 5}, "delay": 0.5}})");
  auto task = RemoteConfigController::FetchData();
  ASSERT_TRUE(game.RunUntil([&] { return task.isCompleted(); }, 5));
  // The activation waits for its own answer, half a second of frames away.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("k", 0), 0);
  EXPECT_TRUE(game.RunUntil([] { return RemoteConfigController::GetIntConfig("k", 0) == 5; }, 5));
}

TEST(RemoteConfig, AFetchAnsweredTwiceIsHandledOnceAndOneNeverAnsweredLeavesTheKeys) {
  engine::testing::TempFolder folder;
  ForgetKnownKeys();
  {
    ServicesEngine game(folder.path(), R"({"remote_config": {"values": {"k": 5}, "delivery": "twice"}})");
    RemoteConfigController::FetchData();
    ASSERT_TRUE(game.RunUntil([] { return RemoteConfigController::GetIntConfig("k", 0) == 5; }, 5));
    // Gives the second delivery a second of frames to arrive before the results are counted.
    game.Seconds(1);
    EXPECT_EQ(Recorded("remote_config", "fetch_result").size(), 1u);
  }
  ServicesEngine game(folder.path(), R"({"remote_config": {"values": {"k": 6}, "delivery": "never"}})");
  RemoteConfigController::FetchDataNow();
  game.Seconds(3);
  // Without an answer nothing is activated, so k keeps the 5 of the previous block: neither the
  // server's 6 nor the default 0.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("k", 0), 5);
}

}  // namespace
