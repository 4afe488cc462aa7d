// The consent flow over the consent stand-in: what the caller hears, what the profile keeps, the
// consent the ad SDKs get for each way the flow can end, and a device whose kept choice is damaged
// or cannot be written.
#include "services/NorvuUMP.h"

#include "core/GameController.h"
#include "engine/scene/engine.h"
#include "engine/tasks/main_thread.h"
#include "engine/ui/button.h"
#include "sdk/consent.h"
#include "sdk/stand_in.h"
#include "services/AppOpenAdManager.h"
#include "tests/core/test_engine.h"
#include "tests/services/ad_sdk_fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

class ConsentFlow : public ::testing::Test {
 protected:
  // Settings, service log and main-thread queue are reached through static calls and outlive a
  // test, so they are emptied here. The engine already exists by then, being built with the
  // fixture's members.
  void SetUp() override {
    sdk::ServiceSettings::reset();
    sdk::ServiceLog::clear();
    engine::MainThread::clear();
  }
  void TearDown() override { sdk::ServiceSettings::reset(); }
  void use(const std::string& settings) { sdk::ServiceSettings::loadText(settings, "test.json"); }
  // Frames until the flow answers (at most 3 s); the answers heard so far.
  std::vector<bool> run(int maxFrames = 180) {
    // The loop stops at the first answer, so a second one would go unseen here. Tests that rule
    // out a repeat must step more frames afterwards and look at answers again.
    for (int i = 0; i < maxFrames && answers.empty(); ++i) {
      game->frames(1);
      if (answers.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));  // room for a worker
    }
    return answers;
  }
  void start() {
    NorvuUMP::ShowConsentForm([this](bool answer) {
      EXPECT_TRUE(sdk::isMainThread());
      answers.push_back(answer);
    });
  }
  // Only records of kind "call" count; notes the service writes about itself do not.
  int consentCalls() const {
    int calls = 0;
    for (const auto& e : sdk::ServiceLog::events()) calls += e.service == "consent" && e.kind == "call";
    return calls;
  }
  // The folder is declared before the engine, which needs its path when built. Members are
  // destroyed in reverse, so the engine is gone before its folder.
  engine::testing::TempFolder folder;
  std::unique_ptr<game_testing::GameEngine> game = std::make_unique<game_testing::GameEngine>(folder.path());
  // Every answer is kept, not just the latest, so that a flow answering twice shows as two
  // elements.
  std::vector<bool> answers;
};

TEST_F(ConsentFlow, EachOutcomeAnswersAndRecordsAsItShould) {
  struct Case {
    const char* name;
    std::string settings;
    std::optional<bool> answer;  // none: the SDK never answers, so neither does the flow
    bool recorded;               // "is_choose_cmp" = 1 afterwards
  };
  // The answer and the record are separate. A refusal answers true and is recorded, since the
  // player did choose; "not required" answers true but leaves "is_choose_cmp" at 0. Closing the
  // form or an SDK error answers false and records nothing.
  const std::vector<Case> cases{
      {"required, accepted", R"({"consent": {"status": "required", "form": {"choice": "accept"}}})", true, true},
      {"required, refused", R"({"consent": {"status": "required", "form": {"choice": "refuse"}}})", true, true},
      {"required, closed", R"({"consent": {"status": "required", "form": {"choice": "close"}}})", false, false},
      {"offline", R"({"network": {"online": false}, "consent": {"status": "required"}})", true, false},
      {"not required", R"({"consent": {"status": "not_required"}})", true, false},
      {"unknown", R"({"consent": {"status": "unknown"}})", true, false},
      {"obtained", R"({"consent": {"status": "obtained"}})", true, false},
      {"update error", R"({"consent": {"status": "required", "update": {"error": "no route"}}})", false, false},
      {"form load error", R"({"consent": {"status": "required", "form": {"error": "no form"}}})", false, false},
      {"answers on a worker", R"({"consent": {"status": "required", "update": {"delivery": "worker"},
                                  "form": {"choice": "accept", "delivery": "worker"}}})",
       true, true},
      {"answers twice", R"({"consent": {"status": "required", "update": {"delivery": "twice"},
                            "form": {"choice": "accept", "delivery": "twice"}}})",
       true, true},
      {"never answers", R"({"consent": {"status": "required", "update": {"delivery": "never"}}})", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder device;  // a fresh install each time
    // Assigning the new engine directly would build it before the old one is destroyed, leaving
    // two alive for a moment.
    game.reset();                        // one engine at a time
    game = std::make_unique<game_testing::GameEngine>(device.path());
    answers.clear();
    use(c.settings);
    start();
    // For "never answers" the expected list is empty, so run() uses up all its 180 frames before
    // the comparison.
    const auto expected = c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{};
    EXPECT_EQ(run(), expected);
    game->frames(30);  // nothing more arrives
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(game->engine.prefs().getInt("is_choose_cmp", 0), c.recorded ? 1 : 0);
    EXPECT_FALSE(game->engine.find("ConsentForm"));  // the form is gone
    // The engine outlives the loop body but the device folder does not, so the engine has to go
    // first.
    game.reset();
  }
}

TEST_F(ConsentFlow, TheFormWaitsForATapAndALaterStartAnswersAtOnce) {
  use(R"({"consent": {"status": "required"}})");
  start();
  game->frames(120);
  EXPECT_TRUE(answers.empty());
  engine::GameObject* accept = game->engine.find("consentAcceptBtn");
  ASSERT_TRUE(accept);
  EXPECT_TRUE(game->engine.find("consentRefuseBtn") && game->engine.find("consentCloseBtn"));
  accept->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_EQ(run(), std::vector<bool>{true});
  EXPECT_TRUE(NorvuUMP::IsChooseCMP());

  // The next start (a new engine on the same device) answers inside the call, asking the SDK only
  // whether it still keeps the choice.
  game.reset();
  // The same folder is used again, so the stored flag and the kept choice are both there for the
  // new engine.
  game = std::make_unique<game_testing::GameEngine>(folder.path());
  answers.clear();
  // Clearing after the engine is built leaves only the calls that start() itself makes to be
  // counted.
  sdk::ServiceLog::clear();
  start();
  // No frame has run since start(), so an answer that came a frame later would fail here.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(consentCalls(), 1);
  EXPECT_EQ(sdk::ServiceLog::events().back().operation, "get_user_choice");
}

TEST_F(ConsentFlow, ASecondCallTakesOverTheAnswer) {
  // The half-second delay, about 30 frames, keeps the first request open when the second call
  // arrives after 5.
  use(R"({"consent": {"status": "required", "form": {"choice": "accept", "delay": 0.5}}})");
  bool firstHeard = false;
  NorvuUMP::ShowConsentForm([&](bool) { firstHeard = true; });
  game->frames(5);
  start();
  EXPECT_EQ(run(), std::vector<bool>{true});
  // Another 60 frames, about a second, go well past the delay, so a late answer to the first
  // caller would have shown up.
  game->frames(60);
  EXPECT_FALSE(firstHeard);
}

TEST_F(ConsentFlow, PrivacyOptionsReportOnlyErrors) {
  int errors = 0;
  use(R"({"consent": {"privacy_options": {"required": true}}})");
  EXPECT_TRUE(NorvuUMP::RequirePrivacyOptionsForm());
  NorvuUMP::ShowPrivacyOptionsForm([&] { ++errors; });
  game->frames(2);
  engine::GameObject* refuse = game->engine.find("consentRefuseBtn");
  ASSERT_TRUE(refuse);
  refuse->getComponent<engine::Button>()->onClick.invoke();
  game->frames(2);
  // Refusing is a valid choice and not an error, so the callback stays silent and the result is
  // read from the consent service instead.
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(sdk::Consent::defaultInstance().GetUserChoice(), sdk::ConsentChoice::Refused);
  use(R"({"consent": {"privacy_options": {"error": "not available"}}})");
  EXPECT_FALSE(NorvuUMP::RequirePrivacyOptionsForm());
  // The form is requested although it is not required, and the failure must reach the callback
  // exactly once.
  NorvuUMP::ShowPrivacyOptionsForm([&] { ++errors; });
  game->frames(2);
  EXPECT_EQ(errors, 1);
}

// Whole starts of the game, hub and ads manager included: what both ad SDKs are told.
TEST_F(ConsentFlow, TheAdsGetConsentUnlessThePlayerRefusedOrClosedTheForm) {
  struct Case {
    const char* name;
    std::string settings;
    bool adsConsent;
    bool secondStart = false;  // the same device starts again with the same settings
  };
  // Here the outcome is what the ad SDKs receive, not what the flow answers: a refusal answers
  // true there but gives false here. Being offline counts as consent, whereas a failed update does
  // not.
  const std::vector<Case> cases{
      {"not required", R"({"consent": {"status": "not_required"}})", true},
      {"unknown", R"({"consent": {"status": "unknown"}})", true},
      {"offline", R"({"network": {"online": false}, "consent": {"status": "required"}})", true},
      {"accepted", R"({"consent": {"status": "required", "form": {"choice": "accept"}}})", true},
      {"refused", R"({"consent": {"status": "required", "form": {"choice": "refuse"}}})", false},
      {"closed", R"({"consent": {"status": "required", "form": {"choice": "close"}}})", false},
      {"update error", R"({"consent": {"status": "required", "update": {"error": "no route"}}})", false},
      {"refused, next start", R"({"consent": {"status": "required", "form": {"choice": "refuse"}}})", false, true},
      {"accepted, next start", R"({"consent": {"status": "required", "form": {"choice": "accept"}}})", true, true},
  };
  // Each start below builds its own engine, so the fixture's must be gone first.
  game.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder device;
    use(c.settings);
    // The second pass keeps the device folder, so the ads must get their consent from the stored
    // choice, a refusal included.
    for (int start = 0; start < (c.secondStart ? 2 : 1); ++start) {
      // The fakes are declared before the engine so that they are in place when it starts and are
      // still there while it is destroyed.
      ads_testing::InstalledFakes fakes;
      AppOpenAdManager::ResetInstance();
      game_testing::GameEngine run(device.path());
      run.engine.start("Loading");
      for (int frame = 0; frame < 300 && !fakes.mediation.initialised; ++frame) run.frames(1);
      // Consent is read only once the ads have started; otherwise the fake's initial value could
      // pass for a real result.
      ASSERT_TRUE(fakes.mediation.initialised) << "the ads were never started";
      EXPECT_EQ(fakes.mediation.consent, c.adsConsent);
      EXPECT_EQ(fakes.mobile.consent, c.adsConsent);
      engine::MainThread::clear();
      // The manager is reached through a static Instance, so without a reset it would carry its
      // state into the next start.
      AppOpenAdManager::ResetInstance();
    }
  }
}

// A choice file that holds no choice of ours reads as none: the player is asked again, as on a
// device where nothing was chosen, and the file is kept aside.
TEST_F(ConsentFlow, AReturningPlayerWithADamagedChoiceFileIsAskedAgain) {
  // The samples cover a wrong type, null, an array, an unknown word, text cut short, and 100
  // nested arrays that are well-formed JSON but hold no choice.
  const std::vector<std::string> damaged{R"({"choice": 5})",
                                         R"({"choice": null})",
                                         R"({"choice": ["accepted"]})",
                                         R"({"choice": "maybe"})",
                                         "[1, 2",
                                         std::string(100, '[') + std::string(100, ']')};
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    engine::testing::TempFolder device;
    game.reset();
    game = std::make_unique<game_testing::GameEngine>(device.path());
    use(R"({"consent": {"status": "required", "form": {"choice": "accept"}}})");
    answers.clear();
    start();
    // An ordinary accepted run comes first, so the device has both the stored flag and a choice
    // file to damage.
    ASSERT_EQ(run(), std::vector<bool>{true});
    ASSERT_TRUE(NorvuUMP::IsChooseCMP());

    // The temporary stream replaces the old content and closes at the end of the statement, so the
    // file is complete before the next engine reads it.
    std::ofstream(device.path() / "consent-choice.json") << content;
    game.reset();
    game = std::make_unique<game_testing::GameEngine>(device.path());
    sdk::ServiceLog::clear();
    answers.clear();
    start();
    // The stored flag still says a choice was made, so this shows that the flow does not answer
    // from the flag alone.
    EXPECT_TRUE(answers.empty()) << "a lost choice is not answered at once";
    EXPECT_EQ(run(), std::vector<bool>{true});
    int shown = 0, unreadable = 0;
    for (const auto& e : sdk::ServiceLog::events()) {
      shown += e.operation == "show_form";
      unreadable += e.kind == "note" && e.operation == "choice_unreadable";
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(unreadable, 1);
    EXPECT_TRUE(NorvuUMP::IsChooseCMP());
    EXPECT_EQ(sdk::Consent::defaultInstance().GetUserChoice(), sdk::ConsentChoice::Accepted);
    // Only names with the "damaged-" suffix match, so the choice file written anew by this run is
    // not counted.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(device.path()))
      keptAside += entry.path().filename().string().starts_with("consent-choice.json.damaged-");
    EXPECT_EQ(keptAside, 1);
  }
}

// A choice the device could not write is not reported as kept: the form closes with an error, so
// the flow records nothing and the next start asks again.
TEST_F(ConsentFlow, AChoiceThatCannotBeKeptClosesTheFormWithAnError) {
  use(R"({"consent": {"status": "required"}})");
  start();
  game->frames(30);
  engine::GameObject* accept = game->engine.find("consentAcceptBtn");
  ASSERT_TRUE(accept);
  {
    // The guard covers only the tap, so the write has to be tried inside onClick.invoke() to fail.
    // Its scope ends before more frames run, leaving other writes unaffected.
    engine::testing::NoFileGrowth fullDisk;
    accept->getComponent<engine::Button>()->onClick.invoke();
  }
  EXPECT_EQ(run(), std::vector<bool>{false});
  EXPECT_FALSE(NorvuUMP::IsChooseCMP());
  EXPECT_EQ(sdk::Consent::defaultInstance().GetUserChoice(), sdk::ConsentChoice::None);
  // A failed write must not leave a partial file behind, which the next start would find as a
  // damaged choice.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "consent-choice.json"));
  bool noted = false;
  for (const auto& e : sdk::ServiceLog::events())
    noted = noted || (e.kind == "note" && e.operation == "choice_not_kept");
  EXPECT_TRUE(noted);
}

}  // namespace
