// The consent flow over the consent stand-in: what the caller hears, what the profile keeps, and
// the choice the ad SDKs get, for each way the flow can end.
#include "services/NorvuUMP.h"

#include "engine/scene/engine.h"
#include "engine/tasks/main_thread.h"
#include "engine/ui/button.h"
#include "sdk/stand_in.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class ConsentFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::ServiceSettings::reset();
    sdk::ServiceLog::clear();
    engine::MainThread::clear();
  }
  void TearDown() override { sdk::ServiceSettings::reset(); }
  void use(const std::string& settings) { sdk::ServiceSettings::loadText(settings, "test.json"); }
  // Frames until the flow answers (at most 3 s); the answers heard so far.
  std::vector<bool> run(int maxFrames = 180) {
    // Stops at the first answer, so a second one would go unseen here; callers that care run more
    // frames afterwards. If `answers` already holds something, no frame runs at all, and a flow
    // that stays silent gives back an empty vector after all the frames.
    for (int i = 0; i < maxFrames && answers.empty(); ++i) {
      game->frames(1);
      if (answers.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));  // room for a worker
    }
    return answers;
  }
  void start() {
    // The callback writes to the fixture, not to the engine, so `answers` outlives an engine that
    // a test replaces. The push has no lock and relies on the thread check above it: an answer
    // delivered on a worker has to reach the main thread first.
    NorvuUMP::ShowConsentForm([this](bool answer) {
      EXPECT_TRUE(sdk::isMainThread());
      answers.push_back(answer);
    });
  }
  int consentCalls() const {
    int calls = 0;
    // Each comparison adds 0 or 1; callbacks are logged under another kind and are not counted.
    for (const auto& e : sdk::ServiceLog::events()) calls += e.service == "consent" && e.kind == "call";
    return calls;
  }
  engine::testing::TempFolder folder;
  // Declared after `folder` because its initialiser reads the path, and so destroyed before the
  // folder goes. It is a pointer so that a test can end one engine and start another.
  std::unique_ptr<game_testing::GameEngine> game = std::make_unique<game_testing::GameEngine>(folder.path());
  std::vector<bool> answers;
};

TEST_F(ConsentFlow, EachOutcomeAnswersAndRecordsAsItShould) {
  struct Case {
    const char* name;
    std::string settings;
    std::optional<bool> answer;  // none: the SDK never answers, so neither does the flow
    bool recorded;               // "is_choose_cmp" = 1 afterwards
    bool adsConsent;             // what the ad SDKs are told
  };
  // The three results are independent. A refusal answers true and is recorded, yet the ads get
  // false; closing the form answers false and records nothing; a status that needs no form answers
  // true without a record.
  const std::vector<Case> cases{
      {"required, accepted", R"({"consent": {"status": "required", "form": {"choice": "accept"}}})", true, true, true},
      {"required, refused", R"({"consent": {"status": "required", "form": {"choice": "refuse"}}})", true, true, false},
      {"required, closed", R"({"consent": {"status": "required", "form": {"choice": "close"}}})", false, false, false},
      {"offline", R"({"network": {"online": false}, "consent": {"status": "required"}})", true, false, false},
      {"not required", R"({"consent": {"status": "not_required"}})", true, false, false},
      {"unknown", R"({"consent": {"status": "unknown"}})", true, false, false},
      {"obtained", R"({"consent": {"status": "obtained"}})", true, false, false},
      {"update error", R"({"consent": {"status": "required", "update": {"error": "no route"}}})", false, false, false},
      {"form load error", R"({"consent": {"status": "required", "form": {"error": "no form"}}})", false, false, false},
      {"answers on a worker", R"({"consent": {"status": "required", "update": {"delivery": "worker"},
                                  "form": {"choice": "accept", "delivery": "worker"}}})",
       true, true, true},
      {"answers twice", R"({"consent": {"status": "required", "update": {"delivery": "twice"},
                            "form": {"choice": "accept", "delivery": "twice"}}})",
       true, true, true},
      {"never answers", R"({"consent": {"status": "required", "update": {"delivery": "never"}}})", std::nullopt, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder device;  // a fresh install each time
    game.reset();                        // one engine at a time
    game = std::make_unique<game_testing::GameEngine>(device.path());
    // Needed because run() returns at once while old answers are still there.
    answers.clear();
    use(c.settings);
    start();
    // No expected answer becomes an empty vector, so the silent case passes only if run() uses up
    // its 180 frames without a callback.
    const auto expected = c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{};
    EXPECT_EQ(run(), expected);
    // run() stopped at the first answer, so these frames are what would expose a second one in the
    // "answers twice" case.
    game->frames(30);  // nothing more arrives
    EXPECT_EQ(answers, expected);
    // The default of 0 makes a key that was never written and a stored 0 read the same.
    EXPECT_EQ(game->engine.prefs().getInt("is_choose_cmp", 0), c.recorded ? 1 : 0);
    EXPECT_EQ(NorvuUMP::HasConsentForAds(), c.adsConsent);
    EXPECT_FALSE(game->engine.find("ConsentForm"));  // the form is gone
    // The engine must go before `device`, which leaves scope at the end of this pass and takes its
    // folder with it.
    game.reset();
  }
}

TEST_F(ConsentFlow, TheFormWaitsForATapAndALaterStartAnswersAtOnce) {
  // The form has no "choice" here, so nothing answers it until a button is invoked.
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

  // The next start (a new engine on the same device) answers inside the call and asks the SDK nothing.
  game.reset();
  // The fixture's folder is used again instead of a fresh one, so the new engine finds what the
  // first one stored.
  game = std::make_unique<game_testing::GameEngine>(folder.path());
  answers.clear();
  const int callsBefore = consentCalls();
  start();
  // No frame runs between start() and this check, so an answer that was only queued would fail it.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(consentCalls(), callsBefore);
  EXPECT_TRUE(NorvuUMP::HasConsentForAds());  // the device keeps the choice
}

TEST_F(ConsentFlow, ASecondCallTakesOverTheAnswer) {
  // The delay keeps the first request pending: the 5 frames below are about 0.08 s at 60 frames a
  // second, well short of the 0.5 s.
  use(R"({"consent": {"status": "required", "form": {"choice": "accept", "delay": 0.5}}})");
  bool firstHeard = false;
  NorvuUMP::ShowConsentForm([&](bool) { firstHeard = true; });
  game->frames(5);
  start();
  EXPECT_EQ(run(), std::vector<bool>{true});
  // Another second of frames, since run() returned at the first answer and the replaced callback
  // could still arrive later.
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
  // The callback reports errors only, so a form that the player completes by refusing leaves the
  // counter alone.
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(NorvuUMP::HasConsentForAds());
  use(R"({"consent": {"privacy_options": {"error": "not available"}}})");
  EXPECT_FALSE(NorvuUMP::RequirePrivacyOptionsForm());
  NorvuUMP::ShowPrivacyOptionsForm([&] { ++errors; });
  game->frames(2);
  // The counter spans both forms, so 1 means that the refused form added nothing and the
  // unavailable one reported once.
  EXPECT_EQ(errors, 1);
}

}  // namespace
