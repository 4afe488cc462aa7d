/*
 * Turns a script into a time-ordered list of checked commands and runs them as the game's clock
 * passes their times. Verbs must be registered before load, which looks each one up and lets its
 * reader check the arguments and store numbers. runDue then moves next_ through the sorted list,
 * while commands that last over several frames leave a step in ongoing_. The first handler to
 * return a message sets the outcome and stops further commands.
 */
#include "engine/script/script.h"

#include "engine/text/number_text.h"
#include "engine/text/printable.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <sstream>

namespace engine {
namespace {

// Splits at whitespace only; there is no quoting, so one argument cannot contain a space.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The number, or nothing when it breaks the rule. Whole numbers are read as integers, so "1e3" and
// "2.0" are not counts.
std::optional<double> readNumber(std::string_view text, const NumberRule& rule) {
  if (!rule.whole) return parseNumber<double>(text, rule.min, rule.max);
  const auto whole = parseNumber<long long>(text);
  // The bounds are inclusive: with a range of 0 to 10, "10" passes and "11" gives nothing.
  if (!whole || static_cast<double>(*whole) < rule.min || static_cast<double>(*whole) > rule.max) return std::nullopt;
  return static_cast<double>(*whole);
}

}  // namespace

// The handler captures this, so the runner must stay at its address once built.
ScriptRunner::ScriptRunner() {
  addCommand("quit", argCount(0, 0), [this](const ScriptCommand&) {
    quit_ = true;
    return std::string();
  });
}

void ScriptRunner::addCommand(std::string verb, Checker check, Handler run) {
  // Wraps the checker as a reader, so load handles one kind only. A checker sees just the
  // arguments, so numbers stays empty for such commands.
  addCommand(std::move(verb), Reader([check = std::move(check)](ScriptCommand& c) { return check(c.args); }),
             std::move(run));
}

void ScriptRunner::addCommand(std::string verb, Reader read, Handler run) {
  // Registering a verb again replaces its earlier entry.
  verbs_[std::move(verb)] = {std::move(read), std::move(run)};
}

bool ScriptRunner::knows(std::string_view verb) const { return verbs_.contains(verb); }

ScriptRunner::Checker ScriptRunner::argCount(size_t min, size_t max) {
  return [min, max](const std::vector<std::string>& args) -> std::string {
    if (args.size() < min || args.size() > max)
      return min == max ? "takes " + std::to_string(min) + " argument(s)"
                        : "takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
    return {};
  };
}

ScriptRunner::Reader ScriptRunner::numbers(size_t count, NumberRule rule) {
  return [count, rule](ScriptCommand& command) -> std::string {
    if (command.args.size() != count) return "takes " + std::to_string(count) + " numbers";
    return readNumbers(command, 0, rule);
  };
}

// Appends to numbers, so the value of args[first] lands at index 0 when numbers starts empty. It
// stops at the first bad argument, and load then rejects the script.
std::string ScriptRunner::readNumbers(ScriptCommand& command, size_t first, NumberRule rule) {
  for (size_t i = first; i < command.args.size(); ++i) {
    const std::optional<double> value = readNumber(command.args[i], rule);
    if (!value)
      return "\"" + printable(command.args[i], 40) + "\" is not a " + (rule.whole ? "whole number" : "number") +
             " from " + shortNumber(rule.min) + " to " + shortNumber(rule.max);
    command.numbers.push_back(*value);
  }
  return {};
}

bool ScriptRunner::load(std::string_view text, std::string* error) {
  commands_.clear();
  next_ = 0;
  ongoing_.clear();
  double lastAt = 0;
  int lineNumber = 0;
  std::istringstream in{std::string(text)};
  std::string written;  // the line as the script has it, for the message
  std::string line;
  auto fail = [&](const std::string& why) {
    if (error) *error = "script line " + std::to_string(lineNumber) + ": " + why + " (\"" + printable(written) + "\")";
    return false;
  };
  while (std::getline(in, written)) {
    ++lineNumber;
    // A '#' starts a comment wherever it stands, even inside a word, so no argument can contain
    // one. Without it find gives npos and the whole line is kept.
    line = written.substr(0, written.find('#'));
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    command.at = lastAt;  // a line without "at" runs with the one before it
    size_t first = 0;
    if (w[0] == "at") {
      const std::optional<double> at = w.size() < 2 ? std::nullopt : parseNumber<double>(w[1], 0.0);
      if (w.size() < 3 || !at) return fail("\"at\" needs a time in seconds (a number, 0 or more) and a command");
      command.at = *at;
      first = 2;
    }
    // The longest registered verb that the words start with ("expect scene" before "expect").
    std::string verb;
    size_t verbWords = 0;
    std::string candidate;
    // Tries one, two, then three words, a later match replacing a shorter one; a verb of four
    // words would never be found. For "expect scene Menu" the match is "expect scene", so
    // verbWords is 2.
    for (size_t i = first; i < w.size() && i < first + 3; ++i) {
      candidate += (i == first ? "" : " ") + w[i];
      if (knows(candidate)) {
        verb = candidate;
        verbWords = i - first + 1;
      }
    }
    if (verb.empty()) return fail("unknown command \"" + printable(w[first], 40) + "\"");
    command.verb = verb;
    // For "at 2 tilt 0 1 0", first is 2 and verbWords is 1, so the arguments start at word 3.
    command.args.assign(w.begin() + static_cast<std::ptrdiff_t>(first + verbWords), w.end());
    if (std::string why = verbs_.at(verb).read(command); !why.empty()) return fail(verb + " " + why);
    // Follows the script's order, not the sorted one: after lines at 5 and then 2, a line without
    // "at" gets 2.
    lastAt = command.at;
    commands_.push_back(std::move(command));
  }
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return true;
}

void ScriptRunner::runDue(double now) {
  // Steps started in this call wait for the next one.
  const size_t running = ongoing_.size();
  // i counts the steps called and kept is the index of the next one. Erasing moves the rest down,
  // so kept stays put: if the second of three ends, the third is then at index 1.
  for (size_t i = 0, kept = 0; i < running; ++i) {
    if (!ongoing_[kept].step(now)) {
      ++kept;
    } else {
      ongoing_.erase(ongoing_.begin() + static_cast<std::ptrdiff_t>(kept));
    }
  }
  // The small margin lets a command run on its frame when rounding leaves now just short: one due
  // at 1 runs at 0.9999999995.
  while (!outcome_.failed && !quit_ && next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
    // next_ moves on before the handler runs, because continueWith takes next_ - 1 as the running
    // command.
    const ScriptCommand& command = commands_[next_++];
    std::string why = verbs_.at(command.verb).run(command);
    if (!why.empty()) {
      outcome_ = {true, 1, "script line " + std::to_string(command.line) + " (" + command.verb + "): " + why};
    }
  }
}

void ScriptRunner::continueWith(Step step) {
  assert(next_ > 0 && "continueWith is for a command's handler");
  // The command running now is the one before next_.
  ongoing_.push_back({next_ - 1, std::move(step)});
}

const ScriptCommand* ScriptRunner::firstPending() const {
  // A command still going on lies before next_, so the smallest index wins: with next_ at 4 and
  // command 1 unfinished, the result is command 1.
  size_t first = next_;
  for (const Ongoing& o : ongoing_) first = std::min(first, o.command);
  return first < commands_.size() ? &commands_[first] : nullptr;
}

}  // namespace engine
