#include "engine/script/script.h"

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

bool parseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

ScriptRunner::ScriptRunner() {
  addCommand("quit", argCount(0, 0), [this](const ScriptCommand&) {
    quit_ = true;
    return std::string();
  });
}

void ScriptRunner::addCommand(std::string verb, Checker check, Handler run) {
  verbs_[std::move(verb)] = {std::move(check), std::move(run)};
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

ScriptRunner::Checker ScriptRunner::numbers(size_t count) {
  return [count](const std::vector<std::string>& args) -> std::string {
    if (args.size() != count) return "takes " + std::to_string(count) + " numbers";
    for (const auto& a : args) {
      double v;
      if (!parseNumber(a, v)) return "\"" + a + "\" is not a number";
    }
    return {};
  };
}

bool ScriptRunner::load(std::string_view text, std::string* error) {
  commands_.clear();
  next_ = 0;
  double lastAt = 0;
  int lineNumber = 0;
  std::istringstream in{std::string(text)};
  std::string line;
  auto fail = [&](const std::string& why) {
    if (error) *error = "script line " + std::to_string(lineNumber) + ": " + why + " (\"" + line + "\")";
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    command.at = lastAt;  // a line without "at" runs with the one before it
    size_t first = 0;
    if (w[0] == "at") {
      if (w.size() < 3 || !parseNumber(w[1], command.at) || command.at < 0)
        return fail("\"at\" needs a time in seconds and a command");
      first = 2;
    }
    // The longest registered verb that the words start with ("expect scene" before "expect").
    std::string verb;
    size_t verbWords = 0;
    std::string candidate;
    for (size_t i = first; i < w.size() && i < first + 3; ++i) {
      candidate += (i == first ? "" : " ") + w[i];
      if (knows(candidate)) {
        verb = candidate;
        verbWords = i - first + 1;
      }
    }
    if (verb.empty()) return fail("unknown command \"" + w[first] + "\"");
    command.verb = verb;
    command.args.assign(w.begin() + static_cast<std::ptrdiff_t>(first + verbWords), w.end());
    if (std::string why = verbs_.at(verb).check(command.args); !why.empty()) return fail(verb + " " + why);
    lastAt = command.at;
    commands_.push_back(std::move(command));
  }
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return true;
}

void ScriptRunner::runDue(double now) {
  while (!outcome_.failed && !quit_ && next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
    const ScriptCommand& command = commands_[next_++];
    std::string why = verbs_.at(command.verb).run(command);
    if (!why.empty()) {
      outcome_ = {true, 1, "script line " + std::to_string(command.line) + " (" + command.verb + "): " + why};
    }
  }
}

std::string snapshotJson(Engine& engine) {
  nlohmann::json scenes = nlohmann::json::array();
  for (const Scene* scene : engine.scenes().loadedScenes()) {
    nlohmann::json objects = nlohmann::json::array();
    std::vector<GameObject*> stack(scene->roots.rbegin(), scene->roots.rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      const Vec3 p = o->transform().position();
      objects.push_back({{"path", o->path()},
                         {"activeSelf", o->activeSelf()},
                         {"activeInHierarchy", o->activeInHierarchy()},
                         {"tag", o->tag()},
                         {"layer", o->layer()},
                         {"position", {p.x, p.y, p.z}}});
      const auto& children = o->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    scenes.push_back({{"name", scene->name}, {"objects", std::move(objects)}});
  }
  return nlohmann::json{{"scenes", std::move(scenes)}}.dump(2);
}

void addCoreCommands(ScriptRunner& runner, Engine& engine) {
  runner.addCommand(
      "key",
      [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || args[0] != "escape") return "knows only \"key escape\"";
        return {};
      },
      [](const ScriptCommand&) {
        // A tap of the key: down for this frame, up again by the next.
        Input::pressKey(Key::Escape);
        Input::releaseKey(Key::Escape);
        return std::string();
      });
  runner.addCommand("tilt", ScriptRunner::numbers(3), [](const ScriptCommand& c) {
    Input::setAcceleration({std::stof(c.args[0]), std::stof(c.args[1]), std::stof(c.args[2])});
    return std::string();
  });
  runner.addCommand("expect scene", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    const std::string& active = engine.scenes().activeSceneName();
    if (active == c.args[0]) return {};
    return "expected the scene \"" + c.args[0] + "\", but \"" + active + "\" is active";
  });
  runner.addCommand("expect object", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    if (engine.find(c.args[0])) return {};
    return "no active object \"" + c.args[0] + "\" in the loaded scenes";
  });
  // "expect tagged TAG MIN [MAX]": how many active objects carry a tag (the liquid's settled drops, say).
  runner.addCommand(
      "expect tagged",
      [](const std::vector<std::string>& args) -> std::string {
        if (args.size() < 2 || args.size() > 3) return "takes a tag, a least count and an optional most count";
        for (size_t i = 1; i < args.size(); ++i) {
          double v;
          if (!parseNumber(args[i], v) || v < 0) return "\"" + args[i] + "\" is not a count";
        }
        return {};
      },
      [&engine](const ScriptCommand& c) -> std::string {
        const double least = std::stod(c.args[1]);
        const double most = c.args.size() > 2 ? std::stod(c.args[2]) : 1e18;
        int count = 0;
        engine.forEachLoadedObject([&](GameObject& o) {
          if (o.activeInHierarchy() && o.compareTag(c.args[0])) ++count;
        });
        if (count >= least && count <= most) return {};
        return std::to_string(count) + " active objects tagged \"" + c.args[0] + "\", expected " +
               (c.args.size() > 2 ? "between " + c.args[1] + " and " + c.args[2] : "at least " + c.args[1]);
      });
  runner.addCommand("snapshot", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    std::string error;
    if (writeFileAtomically(c.args[0], snapshotJson(engine), &error)) return {};
    return "could not write the snapshot: " + error;
  });
}

}  // namespace engine
