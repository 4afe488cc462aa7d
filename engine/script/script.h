// Scripted runs: one command a line, "at SECONDS COMMAND ARGS...", driving a headless game frame by
// frame. Modules add their own commands (tap, screenshot, ...); scripted runs are the end-to-end tests.
// Everything is checked when the script loads (numbers are read once, then), so a script that
// loads can only fail at run time through what its commands find in the game.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct ScriptCommand {
  double at = 0;  // seconds since start (real time, which headless runs advance by 1/60 a frame)
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::vector<double> numbers;  // the arguments a Reader read as numbers at load time, in their order
};

// The values a number argument may take; `whole` also refuses fractions and exponents.
struct NumberRule {
  double min = -3.4e38;  // the default is about a float's finite range, so handlers may narrow to float
  double max = 3.4e38;
  bool whole = false;
};

struct ScriptOutcome {
  bool failed = false;
  int exitCode = 0;
  std::string message;
};

class ScriptRunner {
 public:
  // Runs a command; returns an empty string, or why the run fails.
  using Handler = std::function<std::string(const ScriptCommand&)>;
  // Checks a command's arguments at load time; returns an empty string, or what is wrong.
  using Checker = std::function<std::string(const std::vector<std::string>&)>;
  // The same, for commands that keep what they read (ScriptCommand::numbers).
  using Reader = std::function<std::string(ScriptCommand&)>;

  ScriptRunner();

  // Verbs of more than one word ("expect scene") are registered with a space.
  void addCommand(std::string verb, Checker check, Handler run);
  void addCommand(std::string verb, Reader read, Handler run);
  bool knows(std::string_view verb) const;

  // Parses the whole script. On a bad line: false, and error names the line and shows it (escaped,
  // cut when long). A time is a finite number of seconds, 0 or more; a line without "at" runs with
  // the line before it. Commands run in time order: lines with equal times keep the script's order,
  // and a line timed before an earlier one runs before it (the sort is stable).
  bool load(std::string_view text, std::string* error);

  // Runs the steps of commands still going on, then every command due at or before now (seconds).
  // Stops at the first failure.
  void runDue(double now);
  // For a command that goes on over later frames (a drag): called from its handler, the step runs
  // in every later runDue with that call's time until it returns true.
  using Step = std::function<bool(double now)>;
  void continueWith(Step step);

  bool quitRequested() const { return quit_; }
  bool finished() const { return next_ >= commands_.size() && ongoing_.empty(); }
  // The first command, in the order they run, that has not run or not run to its end; null when none.
  const ScriptCommand* firstPending() const;
  const ScriptOutcome& outcome() const { return outcome_; }

  static Checker argCount(size_t min, size_t max);
  // Exactly `count` arguments, each a number that keeps to the rule.
  static Reader numbers(size_t count, NumberRule rule = {});
  // Reads command.args from `first` on into command.numbers; an empty string, or what is wrong.
  static std::string readNumbers(ScriptCommand& command, size_t first, NumberRule rule);

 private:
  struct Entry {
    Reader read;
    Handler run;
  };
  std::map<std::string, Entry, std::less<>> verbs_;
  struct Ongoing {
    size_t command;  // its index in commands_
    Step step;
  };
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::vector<Ongoing> ongoing_;
  bool quit_ = false;
  ScriptOutcome outcome_;
};

// The commands every run has: key escape, tilt, expect scene, expect object, expect tagged, snapshot, quit.
void addCoreCommands(ScriptRunner& runner, Engine& engine);

// The loaded scenes as JSON: each object's path, active flags, tag, layer and world position.
std::string snapshotJson(Engine& engine);

}  // namespace engine
