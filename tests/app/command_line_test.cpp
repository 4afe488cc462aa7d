/*
 * Checks how command-line arguments become either filled Options or a UsageError with its message.
 * Each test hands its arguments to a small helper that calls the parser, then looks at which
 * alternative came back before reading it. Accepted values are compared field by field, while
 * refused ones are matched on a telling part of the message.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Takes the vector by value so that the program name can go in front, in the argv[0] place,
// without touching the caller's list.
std::variant<Options, UsageError> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "vondrake");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  auto parsed = parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "42", "--script", "a.script",
                       "--services", "s.json", "--stats", "--safe-area-top", "48"});
  // An ASSERT, since std::get on the other alternative would throw instead of failing with a clear
  // place.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.script, std::filesystem::path("a.script"));
  EXPECT_EQ(o.services, std::filesystem::path("s.json"));
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.safeAreaTop, 48);
  // An option that was not given stays empty. It could not be added to the list above, because
  // --frames and --seconds exclude each other.
  EXPECT_FALSE(o.seconds);
}

TEST(CommandLine, ReadsScreenshotsAndAStartScene) {
  // These options depend on one another: the screenshot folder needs its interval, and --drink
  // needs --scene GamePlay, so they are given together.
  auto parsed = parse({"--screenshot", "end.png", "--screenshot-dir", "shots", "--screenshot-every", "60", "--scene",
                       "GamePlay", "--drink", "4", "--mode", "buffet"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.screenshot, std::filesystem::path("end.png"));
  EXPECT_EQ(o.screenshotEvery, 60);
  EXPECT_EQ(o.scene, "GamePlay");
  // The drink is kept as text, not as a number.
  EXPECT_EQ(o.drink, "4");
  EXPECT_EQ(o.mode, "buffet");
}

TEST(CommandLine, ChoosesTheDropSolver) {
  for (const auto& [name, solver] :
       {std::pair{"chipmunk", engine::DropSolver::Chipmunk}, std::pair{"particles", engine::DropSolver::Particles}}) {
    auto parsed = parse({"--drop-solver", name});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
    EXPECT_EQ(std::get<Options>(parsed).dropSolver, solver);
  }
  // Without the option the field is empty rather than holding a default solver, so a reader of the
  // options can tell that nothing was chosen.
  EXPECT_FALSE(std::get<Options>(parse({})).dropSolver);
}

TEST(CommandLine, HelpStopsReadingWhateverFollowsAndDropsWhatCameBefore) {
  // Both spellings must behave alike. The unknown --fly after the flag would be an error if it
  // were read.
  for (const char* flag : {"--help", "-h"}) {
    // --screenshot-dir alone would be refused; before the help it is not read at all.
    auto parsed = parse({"--frames", "1", "--screenshot-dir", "shots", flag, "--fly"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << flag;
    const Options& options = std::get<Options>(parsed);
    EXPECT_TRUE(options.help);
    // --frames 1 is valid and came first, yet the help result does not carry it.
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.screenshotDir);
  }
}

TEST(CommandLine, ReadsTheHeadlessClockAsLocalOrUniversalTime) {
  auto parsed = parse({"--headless", "--clock", "2025-06-01T09:30:05"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
  EXPECT_EQ(std::get<Options>(parsed).clock, engine::DateTime(2025, 6, 1, 9, 30, 5, engine::DateTimeKind::Local));
  // The kind is checked on its own, so the test does not rest on equality comparing it.
  EXPECT_EQ(std::get<Options>(parsed).clock->kind(), engine::DateTimeKind::Local);
  // A trailing Z selects universal time, and without it the text is local. 29 February exists in
  // 2024, a leap year; the refusals below include 30 February.
  parsed = parse({"--headless", "--clock", "2024-02-29T23:59:59Z"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  EXPECT_EQ(std::get<Options>(parsed).clock, engine::DateTime(2024, 2, 29, 23, 59, 59, engine::DateTimeKind::Utc));
  EXPECT_EQ(std::get<Options>(parsed).clock->kind(), engine::DateTimeKind::Utc);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
  // Each row pairs arguments with a part of the expected message. 1e400 is beyond a double and
  // 99999999999 beyond 32 bits, so both check overflow. Control characters in an unknown option
  // must come back as visible escapes such as \x1B. The rows with a bad clock value start with
  // --headless, so that the refusal concerns the value and not the missing companion option.
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases{
      {{"--frames"}, "--frames needs a value"},
      {{"--drop-solver", "rigid"}, "--drop-solver is chipmunk or particles, not \"rigid\""},
      {{"--drop-solver"}, "--drop-solver needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--seconds", "-1"}, "--seconds takes a number"},
      {{"--seconds", "nan"}, "--seconds takes a number of seconds, 0 or more, not \"nan\""},
      {{"--seconds", "inf"}, "--seconds takes a number"},
      {{"--seconds", "1e400"}, "--seconds takes a number"},
      {{"--frames", "99999999999"}, "--frames takes a whole number"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--mode\x1b]0;x\x07"}, "unknown option \"--mode\\x1B]0;x\\x07\""},
      {{"--frames", "1", "--seconds", "1"}, "not both"},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--seed", "1.5"}, "--seed takes a whole number"},
      {{"--screenshot-dir", "shots"}, "go together"},
      {{"--screenshot-every", "0"}, "above 0"},
      {{"--scene", "GamePlay", "--mode", "fly"}, "--mode is play, buffet or drink"},
      {{"--drink", "3"}, "go with --scene GamePlay"},
      {{"--clock", "2025-06-01T09:30:00"}, "--clock goes with --headless"},
      {{"--headless", "--clock"}, "--clock needs a value"},
      {{"--headless", "--clock", "2025-06-01 09:30:00"}, "--clock takes a date and time as 2025-06-01T09:30:00"},
      {{"--headless", "--clock", "2025-02-30T09:30:00"}, "not \"2025-02-30T09:30:00\""},
      {{"--headless", "--clock", "2025-06-01T24:00:00"}, "--clock takes"},
      {{"--headless", "--clock", "2025-06-01T09:30:00+02"}, "--clock takes"},
      {{"--headless", "--clock", "-025-06-01T09:30:00"}, "--clock takes"},
      {{"--safe-area-top", "-10"}, "--safe-area-top takes a whole number of pixels"},
      {{"--safe-area-top"}, "--safe-area-top needs a value"},
  };
  for (const auto& [args, message] : cases) {
    auto parsed = parse(args);
    // The expected text is printed on failure because it tells which row of the table was accepted
    // by mistake.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << message;
    EXPECT_NE(std::get<UsageError>(parsed).message.find(message), std::string::npos)
        << std::get<UsageError>(parsed).message;
  }
}

}  // namespace
}  // namespace app
