/*
 * Feeds short scripts of timed commands to a ScriptRunner and moves its clock by hand through
 * runDue, so no test waits for real time. Mistakes in the text are looked for in the error string
 * that load fills in. What happens later is read from outcome and firstPending, and from the state
 * the commands leave in Input, Screen and the engine. Commands must be registered before load,
 * because load itself refuses a verb it does not know.
 */
#include "engine/script/script.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override { addCoreCommands(runner, engine); }
  // Members are destroyed in reverse order, so the runner and its commands go while the engine
  // they were registered with still exists.
  Engine engine;
  ScriptRunner runner;
};

TEST_F(Scripts, BadLinesAreNamed) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"at 1 dance", "line 1: unknown command \"dance\""},
      {"\n\nat x quit", "line 3: \"at\" needs a time"},
      {"at 1 tilt 0 1", "line 1: tilt takes 3 numbers"},
      {"at 1 tilt 0 a 1", "\"a\" is not a number"},
      {"at 1 key space", "knows only \"key escape\""},
      {"at 1 expect scene", "expect scene takes 1 argument"},
      // Numbers are read once, at load, and must be finite and fit their use.
      {"at nan expect scene Nowhere", "line 1: \"at\" needs a time"},
      {"at inf quit", "\"at\" needs a time"},
      {"at -0.5 quit", "\"at\" needs a time"},
      {"at 1e400 quit", "\"at\" needs a time"},
      {"at 1 tilt 1e300 0 0", "tilt \"1e300\" is not a number from -100 to 100"},
      {"at 1 tilt 0 nan 0", "\"nan\" is not a number"},
      {"at 1 expect tagged Water 1e-310", "\"1e-310\" is not a whole number from 0"},
      {"at 1 expect tagged Water 2 99999999999", "\"99999999999\" is not a whole number"},
      {"at 1 expect tagged Water -1", "\"-1\" is not a whole number"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(runner.load(text, &error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST_F(Scripts, ABadLineIsShownEscapedAndCut) {
  std::string error;
  // The line holds an escape byte, two bytes that never occur in UTF-8, a valid two-byte character
  // and a backslash. The first three must come back as hex, the valid character unchanged and the
  // backslash doubled.
  EXPECT_FALSE(runner.load("at 1 da\x1b[2Jnce \xff\xfe caf\xc3\xa9\\", &error));
  EXPECT_NE(error.find("(\"at 1 da\\x1B[2Jnce \\xFF\\xFE caf\xc3\xa9\\\\\")"), std::string::npos) << error;
  EXPECT_NE(error.find("unknown command \"da\\x1B[2Jnce\""), std::string::npos) << error;

  // The long number is both the bad argument and most of the quoted line, so staying under 400
  // characters means that neither is quoted in full.
  EXPECT_FALSE(runner.load("at 1 tilt 0 0 " + std::string(100000, '7'), &error));
  EXPECT_LT(error.size(), 400u);
  EXPECT_NE(error.find("...\")"), std::string::npos) << error;
}

TEST_F(Scripts, TinyNumbersRunAsTheirNearestFloat) {
  std::string error;
  // 1e-50 and -1e-310 are too small for a float and become zero, whose sign does not matter to the
  // comparison. They must not be refused as out of range.
  ASSERT_TRUE(runner.load("at 0 tilt 1e-50 -1e-310 -1\nat 0 expect tagged Water 0 0", &error)) << error;
  runner.runDue(0);
  EXPECT_FALSE(runner.outcome().failed) << runner.outcome().message;
  EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, -1}));
}

TEST_F(Scripts, CommandsRunWhenDueAndAFailedExpectStopsTheRun) {
  std::string error;
  ASSERT_TRUE(runner.load("# comment\nat 0.5 tilt 0 0 -1\nat 0.2 expect scene Nowhere\nat 1 quit\n", &error)) << error;
  runner.runDue(0.1);
  EXPECT_FALSE(runner.outcome().failed);
  runner.runDue(0.3);
  EXPECT_TRUE(runner.outcome().failed);
  EXPECT_EQ(runner.outcome().exitCode, 1);
  EXPECT_NE(runner.outcome().message.find("line 3"), std::string::npos);
  runner.runDue(2);
  EXPECT_EQ(Input::acceleration(), (Vec3{0, -1, 0}));  // nothing after the failure runs
}

// What a run that ends early reports: the first command not run, or still going on (a drag).
TEST_F(Scripts, ACommandThatGoesOnIsPendingUntilItsStepsAreDone) {
  std::vector<double> steps;
  runner.addCommand("hold", ScriptRunner::argCount(0, 0), [&](const ScriptCommand& c) {
    // The step is called again by later runDue calls until it returns true. Its end time, 0 + 1 =
    // 1, is copied so that it does not depend on c once the handler has returned.
    runner.continueWith([&steps, until = c.at + 1](double now) {
      steps.push_back(now);
      return now >= until;
    });
    return std::string();
  });
  ASSERT_TRUE(runner.load("at 0 hold\nat 0.5 tilt 0 0 -1\nat 3 quit", nullptr));
  runner.runDue(0);
  EXPECT_TRUE(steps.empty());  // its steps start with the next call
  ASSERT_NE(runner.firstPending(), nullptr);
  EXPECT_EQ(runner.firstPending()->verb, "hold");
  // A command that goes on does not hold up the others: the tilt due at 0.5 runs while hold, which
  // ends at 1, is still the first pending.
  runner.runDue(0.6);
  EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, -1}));
  EXPECT_EQ(runner.firstPending()->verb, "hold");
  runner.runDue(1.1);
  EXPECT_EQ(steps, (std::vector<double>{0.6, 1.1}));
  ASSERT_NE(runner.firstPending(), nullptr);
  EXPECT_EQ(runner.firstPending()->verb, "quit");
  EXPECT_FALSE(runner.finished());
  // A finished step is dropped, so this call adds no third entry to steps.
  runner.runDue(3);
  EXPECT_EQ(runner.firstPending(), nullptr);
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(Scripts, KeyEscapeShowsForOneFrame) {
  ASSERT_TRUE(runner.load("at 0 key escape", nullptr));
  // The key is pressed before the frame that should see it; the second frame must clear it without
  // any release in the script.
  runner.runDue(0);
  engine.frame(1.f / 60);
  EXPECT_TRUE(Input::getKeyDown(Key::Escape));
  engine.frame(1.f / 60);
  EXPECT_FALSE(Input::getKeyDown(Key::Escape));
}

TEST_F(Scripts, ExpectTaggedCountsActiveObjects) {
  for (int i = 0; i < 3; ++i) engine.createObject("drop").setTag("Water");
  engine.createObject("hidden").setTag("Water");
  // Four objects now carry the tag but three are active, so the range 3 to 3 passes and the
  // minimum of 4 fails.
  engine.find("hidden")->setActive(false);
  ASSERT_TRUE(runner.load("at 0 expect tagged Water 3 3\nat 1 expect tagged Water 4", nullptr));
  runner.runDue(0);
  EXPECT_FALSE(runner.outcome().failed);
  runner.runDue(1);
  EXPECT_TRUE(runner.outcome().failed);
  EXPECT_NE(runner.outcome().message.find("3 active objects tagged \"Water\""), std::string::npos);
}

TEST_F(Scripts, ExpectLinkLooksAtTheLinksOpened) {
  // The recorded links are reached through static calls and not held by the fixture, so they are
  // cleared before and after to keep other tests' links apart.
  Screen::clearRecordedUrls();
  ASSERT_TRUE(runner.load("at 0 expect link https://example.com/a\nat 1 expect link https://example.com/b", nullptr));
  Screen::openUrl("https://example.com/a");
  runner.runDue(0);
  EXPECT_FALSE(runner.outcome().failed);
  runner.runDue(1);
  EXPECT_TRUE(runner.outcome().failed);
  EXPECT_NE(runner.outcome().message.find("\"https://example.com/b\" was not opened"), std::string::npos);
  Screen::clearRecordedUrls();
}

TEST_F(Scripts, SnapshotListsObjectsWithTheirState) {
  auto& parent = engine.createObject("Canvas");
  auto& child = engine.createObject("playBtn", &parent);
  child.setActive(false);
  child.transform().setLocalPosition({1, 2, 0});
  const std::string json = snapshotJson(engine);
  EXPECT_NE(json.find("\"Canvas/playBtn\""), std::string::npos);
  EXPECT_NE(json.find("\"activeSelf\": false"), std::string::npos);
}

}  // namespace
}  // namespace engine
