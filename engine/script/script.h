// Scripted runs: one command a line, "at SECONDS COMMAND ARGS...", driving a headless game frame by
// frame. Modules add their own commands (tap, screenshot, ...); scripted runs are the end-to-end tests.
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
  // Checks a command's arguments at parse time; returns an empty string, or what is wrong.
  using Checker = std::function<std::string(const std::vector<std::string>&)>;

  ScriptRunner();

  // Verbs of more than one word ("expect scene") are registered with a space.
  void addCommand(std::string verb, Checker check, Handler run);
  bool knows(std::string_view verb) const;

  // Parses the whole script. On a bad line: false, and error names the line.
  bool load(std::string_view text, std::string* error);

  // Runs every command due at or before now (seconds). Stops at the first failure.
  void runDue(double now);
  bool quitRequested() const { return quit_; }
  bool finished() const { return next_ >= commands_.size(); }
  const ScriptOutcome& outcome() const { return outcome_; }

  static Checker argCount(size_t min, size_t max);
  static Checker numbers(size_t count);

 private:
  struct Entry {
    Checker check;
    Handler run;
  };
  std::map<std::string, Entry, std::less<>> verbs_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  bool quit_ = false;
  ScriptOutcome outcome_;
};

// The commands every run has: key escape, tilt, expect scene, expect object, expect tagged, snapshot, quit.
void addCoreCommands(ScriptRunner& runner, Engine& engine);

// The loaded scenes as JSON: each object's path, active flags, tag, layer and world position.
std::string snapshotJson(Engine& engine);

}  // namespace engine
