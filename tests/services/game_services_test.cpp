// The start-up chain: it waits for the network with a poll of real time, checks the app SDK, sets
// up push, remote configuration and analytics and fetches, and ends exactly once: done, failed, or
// timed out after 60 seconds of game time; stand-in answers that come late, twice, never or on a
// worker thread change none of that.
#include "core/DeploymentSettings.h"
#include "core/UseProfile.h"
#include "engine/storage/atomic_file.h"
#include "services/AppFlyerNorvu.h"
#include "services/GameServices.h"
#include "tests/services/services_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using services_testing::Recorded;
using services_testing::ServicesEngine;
using State = GameServices::ChainState;

// States are compared by these names so that a failed expectation prints words instead of numbers.
// The switch has no default, which lets a compiler warn when a new state is not handled; the "?"
// is reached only by a value outside the enum.
const char* Name(State s) {
  switch (s) {
    case State::WaitingForNetwork: return "waiting";
    case State::CheckingDependencies: return "checking";
    case State::SettingUp: return "setting up";
    case State::Done: return "done";
    case State::Failed: return "failed";
    case State::TimedOut: return "timed out";
  }
  return "?";
}

TEST(GameServices, TheChainEndsOnceWhateverTheNetworkAndTheServicesDo) {
  struct Case {
    const char* what;
    const char* settings;
    State end;
    bool setUp;                 // push, remote configuration, analytics and user properties
    double checkFrom, checkTo;  // real seconds when the dependency check is asked for; <0: never
    const char* errorLine;      // the one error line of the end, "" for none
  };
  const Case cases[] = {
      {"online from the start", "{}", State::Done, true, 0.99, 1.05, ""},
      {"network after 30 s", R"({"network": {"online": false, "changes": [{"at": 30, "online": true}]}})", State::Done,
       true, 29.99, 31.05, ""},
      {"network after 70 s", R"({"network": {"online": false, "changes": [{"at": 70, "online": true}]}})",
       State::TimedOut, false, -1, -1, GameServices::kTimeOutMessage},
      {"dependencies updating", R"({"dependencies": {"status": "UnavailableUpdating"}})", State::Failed, false, 0.99,
       1.05, "Could not resolve all app SDK dependencies: UnavailableUpdating"},
      {"dependency answer twice", R"({"dependencies": {"delivery": "twice"}})", State::Done, true, 0.99, 1.05, ""},
      {"dependency answer on a worker", R"({"dependencies": {"delivery": "worker"}})", State::Done, true, 0.99, 1.05,
       ""},
      {"dependency answer never", R"({"dependencies": {"delivery": "never"}})", State::TimedOut, false, 0.99, 1.05,
       GameServices::kTimeOutMessage},
      {"dependency answer after 70 s", R"({"dependencies": {"delay": 70}})", State::TimedOut, false, 0.99, 1.05,
       GameServices::kTimeOutMessage},
      {"fetch answer never", R"({"remote_config": {"delivery": "never"}})", State::TimedOut, true, 0.99, 1.05,
       GameServices::kTimeOutMessage},
      {"fetch failing", R"({"remote_config": {"outcome": "error"}})", State::Done, true, 0.99, 1.05, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::TempFolder folder;
    ServicesEngine game(folder.path(), c.settings);
    engine::log::Capture log;
    GameServices& services = GameServices::Instance();
    services.Init();
    // The fetch ends on a worker: while it runs, frames leave it real time, as a device's would.
    int settingUpFrames = 0;
    for (int frame = 0; frame < 100 * 60; ++frame) {
      if (services.chainState() == State::SettingUp && ++settingUpFrames < 500)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      game.Frame();
    }
    EXPECT_STREQ(Name(services.chainState()), Name(c.end));
    EXPECT_EQ(services.FetchFirebaseSubject.isCompletedSuccessfully(), c.end == State::Done);
    // The record says how it ended, once, with why.
    const auto ended = Recorded("start_up", "chain_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, "note");
    EXPECT_EQ(ended[0].arguments["end"], c.end == State::Done     ? "done"
                                         : c.end == State::Failed ? "failed"
                                                                  : "timed_out");
    EXPECT_EQ(ended[0].arguments.value("why", ""), c.errorLine);

    const auto checks = Recorded("dependencies", "check_and_fix");
    if (c.checkFrom < 0) {
      EXPECT_TRUE(checks.empty());
    } else {
      ASSERT_FALSE(checks.empty());
      EXPECT_EQ(checks[0].kind, "call");
      EXPECT_GE(checks[0].time, c.checkFrom);
      EXPECT_LE(checks[0].time, c.checkTo);
    }
    EXPECT_EQ(AnalyticsController::firebaseInitialized(), c.setUp);
    EXPECT_EQ(UseProfile::IsFirstTimeInstall(), !c.setUp);
    EXPECT_EQ(Recorded("push", "add_message_received").size(), c.setUp ? 1u : 0u);
    const auto properties = Recorded("analytics", "set_user_property");
    EXPECT_EQ(properties.size(), c.setUp ? 4u : 0u);
    for (const auto& p : properties) EXPECT_FALSE(p.onWorker);
    EXPECT_EQ(services.SendToken.load(), c.setUp);
    const auto fetches = Recorded("remote_config", "fetch");
    EXPECT_EQ(std::count_if(fetches.begin(), fetches.end(), [](const auto& e) { return e.kind == "call"; }),
              c.setUp ? 1 : 0);

    const std::string prefix = GameServices::kDependencyCheckPrefix;
    EXPECT_EQ(log.contains(prefix, engine::log::Level::Error), *c.errorLine != '\0') << log.text();
    if (*c.errorLine) {
      EXPECT_TRUE(log.contains(prefix + c.errorLine, engine::log::Level::Error)) << log.text();
    }
    EXPECT_FALSE(log.contains("local-push-registration-token")) << "the push token is never logged";
  }
}

TEST(GameServices, TheTimeOutCountsGameTimeAndThePollRealTime) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path(), R"({"network": {"online": false}})");
  std::vector<bool> readings;
  // Subscribed before Init() so that the first reading is not missed.
  auto feed = GameServices::InternetSubject.subscribe([&](const bool& online) { readings.push_back(online); });
  GameServices& services = GameServices::Instance();
  services.Init();
  engine::Time::setTimeScale(0);  // an interstitial on screen
  // 90 s is more than the limit of 60, yet none of it counts under time scale 0. After that, 59 s
  // still leaves the chain waiting, and another 1.5 s makes 60.5 and ends it.
  game.Seconds(90);
  EXPECT_EQ(services.chainState(), State::WaitingForNetwork);
  engine::Time::setTimeScale(1);
  game.Seconds(59);
  EXPECT_EQ(services.chainState(), State::WaitingForNetwork);
  game.Seconds(1.5);
  EXPECT_EQ(services.chainState(), State::TimedOut);
  // The subject is static and the callback writes to a local vector, so the subscription has to
  // end before the test returns.
  feed.dispose();
  EXPECT_EQ(readings, std::vector<bool>{false});  // polled all along, one reading that never changed
}

TEST(GameServices, TheReachabilityFeedPublishesEachChange) {
  engine::testing::TempFolder folder;
  // The network comes back after 3 s of the 10 that run. Many polls give just two entries, because
  // a reading equal to the last one is not published again.
  ServicesEngine game(folder.path(), R"({"network": {"online": false, "changes": [{"at": 3, "online": true}]}})");
  std::vector<bool> readings;
  auto feed = GameServices::InternetSubject.subscribe([&](const bool& online) { readings.push_back(online); });
  GameServices::Instance().Init();
  game.Seconds(10);
  feed.dispose();
  EXPECT_EQ(readings, (std::vector<bool>{false, true}));
}

// Whichever asks for the push token first, the start-up chain or the attribution wrapper, the
// device registers once, with the deployment's project id.
TEST(GameServices, PushRegistersOnceWithTheDeploymentsProjectId) {
  for (const bool attributionFirst : {false, true}) {
    SCOPED_TRACE(attributionFirst ? "attribution first" : "start-up chain only");
    engine::testing::TempFolder folder;
    ASSERT_TRUE(engine::writeFileAtomically(folder.path() / "deployment.json", R"({"push_project_id": "proj-42"})"));
    DeploymentSettings::Load(folder.path() / "deployment.json");
    ServicesEngine game(folder.path());
    engine::log::Capture log;  // the wrapper's missing developer key is logged
    if (attributionFirst) game.engine.createObject("AppFlyerNorvu").addComponent<AppFlyerNorvu>();
    GameServices::Instance().Init();
    game.Seconds(3);
    EXPECT_EQ(Recorded("push", "add_token_received").size(), attributionFirst ? 2u : 1u);
    const auto registered = Recorded("push", "register");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].arguments["project_id"], "present, length 7");
    // The token is news, not a fault, and an identifier of the device: never in the log.
    EXPECT_TRUE(log.contains("Received a push registration token", engine::log::Level::Info));
    EXPECT_FALSE(log.contains("local-push-registration-token"));
    DeploymentSettings::Load(folder.path() / "none.json");
  }
}

TEST(GameServices, TheSocialSdkStartsAtOnceAndItsFailureIsOnlyLogged) {
  for (const bool initialises : {true, false}) {
    engine::testing::TempFolder folder;
    // The network is off in both cases and only half a second passes, less than the first poll
    // takes, so the social SDK cannot be waiting for the chain.
    ServicesEngine game(folder.path(), initialises
                                           ? R"({"network": {"online": false}})"
                                           : R"({"network": {"online": false}, "social": {"initialises": false}})");
    engine::log::Capture log;
    GameServices::Instance().Init();
    game.Seconds(0.5);
    EXPECT_EQ(Recorded("social", "activate_app").size(), initialises ? 1u : 0u);
    EXPECT_EQ(log.contains("Failed to initialize the social SDK"), !initialises);
  }
}

TEST(GameServices, TheDefaultPicturesAreTheAvatarAndFlagResources) {
  engine::testing::TempFolder folder;
  ServicesEngine game(folder.path());
  const engine::SpritePtr avatar = GameServices::defaultAvatar();
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->width, avatar->height);
  EXPECT_EQ(GameServices::defaultAvatar(), avatar);  // kept after the first load
  const engine::SpritePtr flag = GameServices::MyFlag();
  ASSERT_TRUE(flag);
  EXPECT_GT(flag->width, flag->height);
  EXPECT_EQ(GameServices::MyAvatar.value(), nullptr);  // the player has no picture of their own
}

}  // namespace
