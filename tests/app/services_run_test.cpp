// Whole headless runs with a services file that requires consent: the form shows, the script taps
// accept, the start-up services run, and services-log.jsonl holds what the game told each service
// in order. A second start on the same data folder answers consent at once.
#include "engine/datetime/date_time.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/prefs_store.h"
#include "tests/app/run_log.h"

namespace {

namespace fs = std::filesystem;
using namespace run_log;

TEST(ServicesRun, ConsentIsAskedOnceAndTheStartUpServicesFollow) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "services-run-data";
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string services = VONDRAKE_SCRIPTS "/consent_required.json";
  ASSERT_EQ(RunGame(data, services, std::string("--script \"") + VONDRAKE_SCRIPTS "/consent_accept.script\""), 0)
      << engine::readWholeFile(data / "run.out").value_or("");

  auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  const auto& first = runs[0];
  // The consent flow, in order, ending in the player's tap; the start-up chain beside it, to its end.
  ExpectInOrder(first, {"consent request_consent_info_update", "consent consent_info_updated",
                        "consent get_consent_status", "consent load_form", "consent form_loaded", "consent show_form",
                        "consent user_picked", "consent form_closed"});
  ExpectInOrder(first, {"dependencies check_and_fix", "push add_message_received", "analytics set_user_property",
                        "remote_config fetch", "remote_config fetch_and_activate"});
  EXPECT_EQ(first[Find(first, "consent user_picked")].arguments["choice"], "accept");

  {
    auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
    EXPECT_EQ(prefs->getInt("is_choose_cmp", 0), 1);
    EXPECT_EQ(prefs->getInt("is_tracked_premission", 0), 1);
  }

  // The second start answers at once: the consent SDK is not asked.
  ASSERT_EQ(RunGame(data, services, ""), 0) << engine::readWholeFile(data / "run.out").value_or("");
  runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(Find(runs[1], "consent request_consent_info_update"), -1);
  EXPECT_EQ(Find(runs[1], "consent show_form"), -1);
}

// The ads of a first start, end to end: the app-open ad at the loading screen, the banner, and an
// interstitial in front of a gameplay button once the play-time gate has opened, closed by the player.
TEST(ServicesRun, TheAppOpenAdTheBannerAndAnInterstitialBehindTheGate) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "ads-run-data";
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string services = VONDRAKE_SCRIPTS "/consent_required.json";
  ASSERT_EQ(RunGame(data, services, std::string("--script \"") + VONDRAKE_SCRIPTS "/ads_flow.script\"", 100), 0)
      << engine::readWholeFile(data / "run.out").value_or("");

  const auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  const auto& run = runs[0];
  ExpectInOrder(run, {"consent user_picked", "ad_mediation setHasUserConsent", "ad_mediation initializeSdk",
                      "mobile_ads initialize", "mobile_ads appOpen.opened", "mobile_ads appOpen.closed",
                      "mobile_ads banner.loaded", "ad_mediation showInterstitial",
                      "ad_mediation interstitial.displayed", "ad_mediation interstitial.hidden"});
  EXPECT_EQ(run[Find(run, "ad_mediation setHasUserConsent")].arguments["consent"], true);
  const auto& shown = run[Find(run, "ad_mediation showInterstitial")];
  EXPECT_EQ(shown.arguments["placement"], "reset_button");
  // Not before 75 s of play since the app-open ad closed.
  EXPECT_GE(shown.time - run[Find(run, "mobile_ads appOpen.closed")].time, 75.0);
}

// The plain start of the README: five seconds on a fresh data folder with the example settings
// (consent required, the form accepted after 1.5 s).
TEST(ServicesRun, AFirstStartKeepsTheProfileDatesAndTheConsentChoice) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "first-start-data";
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string services = VONDRAKE_CONTENT "/services.example.json";
  ASSERT_EQ(RunGame(data, services, "", 5), 0) << engine::readWholeFile(data / "run.out").value_or("");
  {
    auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
    EXPECT_EQ(prefs->getInt("FIRST_TIME_INSTALL", -1), 0);
    EXPECT_NE(prefs->getString("FIRST_TIME_OPEN_GAME"), "");
    EXPECT_NE(prefs->getString("LAST_TIME_OPEN_GAME"), "");
    EXPECT_EQ(prefs->getInt("is_choose_cmp", 0), 1);
  }
  auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  ExpectInOrder(runs[0], {"dependencies check_and_fix", "push add_message_received", "remote_config fetch",
                          "remote_config fetch_and_activate"});
  EXPECT_GE(Find(runs[0], "analytics set_user_property"), 0);
  EXPECT_GE(Find(runs[0], "consent user_picked"), 0);

  ASSERT_EQ(RunGame(data, services, "", 5), 0);
  runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(Find(runs[1], "consent request_consent_info_update"), -1);  // answered at once
}

// A headless run steps faster than the wall clock; the device clock follows the run's own time
// from --clock, so the app-open ad closed by itself about 17 s in is stamped 17 s after the start.
TEST(ServicesRun, AHeadlessRunsDeviceClockFollowsItsOwnTime) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "clock-run-data";
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string services = VONDRAKE_CONTENT "/services.example.json";
  ASSERT_EQ(RunGame(data, services, "--clock 2025-06-01T09:30:00Z", 20), 0)
      << engine::readWholeFile(data / "run.out").value_or("");
  auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
  const engine::DateTime start(2025, 6, 1, 9, 30, 0, engine::DateTimeKind::Utc);
  // Seconds after the start of a stored date (its packed form, as decimal text).
  auto secondsAfterStart = [&](const char* key) {
    const auto date = engine::DateTime::fromBinary(std::stoll(prefs->getString(key, "0")));
    return date ? (date->toUniversalTime() - start).totalSeconds() : -1e9;
  };
  EXPECT_GE(secondsAfterStart("FIRST_TIME_OPEN_GAME"), 0);
  EXPECT_LT(secondsAfterStart("FIRST_TIME_OPEN_GAME"), 5);
  EXPECT_GE(secondsAfterStart("LAST_TIME_OPEN_ADS"), 14);
  EXPECT_LE(secondsAfterStart("LAST_TIME_OPEN_ADS"), 20);
}

}  // namespace
