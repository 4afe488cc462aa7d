// The commands every scripted run has, and the snapshot of the loaded scenes.
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/script/script.h"
#include "engine/storage/atomic_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Accelerations in g: far beyond any phone, small enough for any sum of floats.
constexpr NumberRule kAcceleration{-100, 100};
// Counts of objects.
constexpr NumberRule kCount{0, INT_MAX, true};

}  // namespace

// Walks each scene depth first with an explicit stack instead of recursion, so a parent is listed
// before its children and inactive objects are listed too.
std::string snapshotJson(Engine& engine) {
  nlohmann::json scenes = nlohmann::json::array();
  for (const Scene* scene : engine.scenes().loadedScenes()) {
    nlohmann::json objects = nlohmann::json::array();
    // Filled from the back, so the first root is popped first and the output keeps creation order.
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
      // Pushed in reverse for the same reason: children A, B go on as B, A, so A and everything
      // below it come out before B.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    scenes.push_back({{"name", scene->name}, {"objects", std::move(objects)}});
  }
  return nlohmann::json{{"scenes", std::move(scenes)}}.dump(2);
}

// Several handlers keep a reference to the engine, so it must outlive the runner's use of them.
// They index args and numbers without checking, because each command's reader has already refused
// a wrong count at load time.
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
  runner.addCommand("tilt", ScriptRunner::numbers(3, kAcceleration), [](const ScriptCommand& c) {
    Input::setAcceleration(
        {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])});
    return std::string();
  });
  runner.addCommand("expect scene", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    // A scene asked for with loadScene only becomes active at the start of the next frame, so a
    // check in the same frame still sees the old one.
    const std::string& active = engine.scenes().activeSceneName();
    if (active == c.args[0]) return {};
    return "expected the scene \"" + c.args[0] + "\", but \"" + active + "\" is active";
  });
  runner.addCommand("expect object", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    if (engine.find(c.args[0])) return {};
    return "no active object \"" + c.args[0] + "\" in the loaded scenes";
  });
  // "expect link URL": the run (which has no browser) was asked to open that link.
  runner.addCommand("expect link", ScriptRunner::argCount(1, 1), [](const ScriptCommand& c) -> std::string {
    const auto& links = Screen::recordedUrls();
    // Matches any recorded link, so neither the order nor the number of openings matters.
    if (std::ranges::find(links, c.args[0]) != links.end()) return {};
    return "the link \"" + c.args[0] + "\" was not opened";
  });
  // "expect tagged TAG MIN [MAX]": how many active objects carry a tag (the liquid's settled drops, say).
  runner.addCommand(
      "expect tagged", ScriptRunner::Reader([](ScriptCommand& c) -> std::string {
        if (c.args.size() < 2 || c.args.size() > 3) return "takes a tag, a least count and an optional most count";
        // Reading starts at argument 1 because the tag stays text: "expect tagged drop 5 10"
        // leaves numbers as {5, 10}, with the least count at index 0.
        return ScriptRunner::readNumbers(c, 1, kCount);
      }),
      [&engine](const ScriptCommand& c) -> std::string {
        const double least = c.numbers[0];
        // Without a MAX the bound is the largest int, which count cannot exceed, so only the least
        // count decides.
        const double most = c.numbers.size() > 1 ? c.numbers[1] : static_cast<double>(INT_MAX);
        int count = 0;
        engine.forEachLoadedObject([&](GameObject& o) {
          // An object switched off through a parent is not counted, even if its own active flag is
          // set.
          if (o.activeInHierarchy() && o.compareTag(c.args[0])) ++count;
        });
        if (count >= least && count <= most) return {};
        // The bounds are quoted from the arguments as written, since the parsed values are doubles
        // and would print with decimals.
        return std::to_string(count) + " active objects tagged \"" + c.args[0] + "\", expected " +
               (c.args.size() > 2 ? "between " + c.args[1] + " and " + c.args[2] : "at least " + c.args[1]);
      });
  runner.addCommand("snapshot", ScriptRunner::argCount(1, 1), [&engine](const ScriptCommand& c) -> std::string {
    std::string error;
    // The whole JSON text is built before the file is touched, and the write replaces the target
    // by a rename, so a failed write leaves an earlier snapshot as it was.
    if (writeFileAtomically(c.args[0], snapshotJson(engine), &error)) return {};
    return "could not write the snapshot: " + error;
  });
}

}  // namespace engine
