/*
 * Registers script commands that turn an element's name or a point of the reference layout into
 * window pixels and feed Input pointer downs, moves and ups, plus one command that checks a
 * label's words. Each handler returns an empty string on success and the reason otherwise. The
 * named commands and drag share one Fingers record, which lives as long as the lambdas holding its
 * shared_ptr. The runner, engine and UI system are captured by reference, so they must outlive the
 * registered commands.
 */
#include "engine/ui/ui_commands.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/script/script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

// Pointer ids well clear of the mouse's and the fingers' a platform hands out.
constexpr int kTapAtPointer = 1'000'000;
constexpr int kFirstNamedPointer = 1'000'001;
// Named ids count up from 1,000,001, so 999,999 names fit before they would run into the drag ids.
constexpr int kFirstDragPointer = 2'000'000;
// Reference pixels for "tap-at" and "drag": well off the screen either way, yet far from
// overflowing a float.
constexpr NumberRule kReferencePixels{-1e6, 1e6};
constexpr double kLongestDrag = 600;  // seconds

// A name keeps its entry in ids for good but sits in held only between its press and its release.
struct Fingers {
  std::map<std::string, int> ids;    // one pointer id for each name ever pressed or tapped
  std::map<std::string, Vec2> held;  // window pixels where a pressed name's finger is
  int drags = 0;                     // drags so far: each has a finger of its own
  int idFor(const std::string& name) {
    // The size is read before the insertion, so the first name gets 1,000,001 and the second
    // 1,000,002. A known name keeps its id, and since no entry is erased, no two names share one.
    const auto [it, added] = ids.try_emplace(name, kFirstNamedPointer + static_cast<int>(ids.size()));
    return it->second;
  }
};

// Window pixels of a point of the 1080x1920 reference layout.
Vec2 fromReference(double x, double y) {
  const Vec2 reference = Canvas::kReferenceResolution;
  // Each axis scales by itself: on a 540x960 screen, (1080, 960) becomes (540, 480).
  return {static_cast<float>(x) / reference.x * static_cast<float>(Screen::width()),
          static_cast<float>(y) / reference.y * static_cast<float>(Screen::height())};
}

// The element's centre in window pixels, or why a finger cannot press it there.
std::string centreOf(Engine& engine, UiSystem& ui, const std::string& name, Vec2& centre) {
  GameObject* element = engine.find(name);
  if (!element)
    return fmt::format("no active UI element \"{}\" (give its object name or its path from a scene root)", name);
  if (!element->getComponentInParent<Canvas>()) return fmt::format("\"{}\" is not under a canvas", name);
  // The raycast below uses the layout as it stands, so the groups must run first or both the
  // placement and the hit could be stale.
  ui.layout();
  const UiPlacement p = RectTransform::placementOf(*element);
  const Vec2 middle{p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2};
  // Applied right to left: the element's own units to canvas units, then to window pixels.
  centre = (RectTransform::toWindowOf(*element) * p.toCanvas).apply(middle);
  const GameObject* hit = ui.raycast(centre);
  // A hit on something below the element counts too, such as a label drawn over its button.
  if (hit && hit->transform().isChildOf(*element)) return {};
  if (!hit) return fmt::format("nothing at the centre of \"{}\" ({:.0f}, {:.0f}) takes hits", name, centre.x, centre.y);
  return fmt::format("\"{}\" is covered at its centre ({:.0f}, {:.0f}) by \"{}\"", name, centre.x, centre.y,
                     hit->path());
}

}  // namespace

void addUiCommands(ScriptRunner& runner, Engine& engine, UiSystem& ui) {
  auto fingers = std::make_shared<Fingers>();
  runner.addCommand("tap", ScriptRunner::argCount(1, 1), [&engine, &ui, fingers](const ScriptCommand& c) {
    const std::string& name = c.args[0];
    // A tap would reuse the held finger's pointer id and lift it while the name still counted as
    // held.
    if (fingers->held.contains(name)) return fmt::format("\"{}\" is held by an earlier press; release it first", name);
    Vec2 at;
    if (std::string why = centreOf(engine, ui, name, at); !why.empty()) return why;
    const int id = fingers->idFor(name);
    Input::pointerDown(id, at);
    Input::pointerUp(id, at);
    return std::string();
  });
  runner.addCommand("press", ScriptRunner::argCount(1, 1), [&engine, &ui, fingers](const ScriptCommand& c) {
    const std::string& name = c.args[0];
    if (fingers->held.contains(name)) return fmt::format("\"{}\" is already pressed", name);
    Vec2 at;
    if (std::string why = centreOf(engine, ui, name, at); !why.empty()) return why;
    Input::pointerDown(fingers->idFor(name), at);
    // Stored so that release can lift the finger here without finding the element again, which may
    // have moved or gone by then.
    fingers->held[name] = at;
    return std::string();
  });
  runner.addCommand("release", ScriptRunner::argCount(1, 1), [fingers](const ScriptCommand& c) {
    const std::string& name = c.args[0];
    const auto it = fingers->held.find(name);
    if (it == fingers->held.end()) return fmt::format("\"{}\" is not pressed; press it first", name);
    Input::pointerUp(fingers->idFor(name), it->second);
    // Erased only after the stored position has been used. The name may then be pressed again with
    // the same id.
    fingers->held.erase(it);
    return std::string();
  });
  // No element is looked up or hit-tested here, so the command succeeds even where nothing takes
  // the tap.
  runner.addCommand("tap-at", ScriptRunner::numbers(2, kReferencePixels), [](const ScriptCommand& c) {
    const Vec2 at = fromReference(c.numbers[0], c.numbers[1]);
    Input::pointerDown(kTapAtPointer, at);
    Input::pointerUp(kTapAtPointer, at);
    return std::string();
  });
  runner.addCommand("drag", ScriptRunner::Reader([](ScriptCommand& c) -> std::string {
                      if (c.args.size() != 5) return "takes X1 Y1 X2 Y2 in reference pixels and a number of seconds";
                      if (std::string why = ScriptRunner::readNumbers(c, 0, kReferencePixels); !why.empty()) return why;
                      // The seconds were read under the wide pixel range, so they need this
                      // tighter one.
                      if (c.numbers[4] < 0 || c.numbers[4] > kLongestDrag)
                        return fmt::format("lasts from 0 to {:g} seconds, not {}", kLongestDrag, c.args[4]);
                      return {};
                    }),
                    [&runner, fingers](const ScriptCommand& c) {
                      const Vec2 from = fromReference(c.numbers[0], c.numbers[1]),
                                 to = fromReference(c.numbers[2], c.numbers[3]);
                      // Progress counts from the command's own script time, not from the first
                      // call of the continuation.
                      const double start = c.at, seconds = c.numbers[4];
                      const int id = kFirstDragPointer + fingers->drags++;
                      Input::pointerDown(id, from);
                      // A move a frame until the finger is there, then one frame held there before it lifts.
                      runner.continueWith([from, to, start, seconds, id, arrived = false](double now) mutable {
                        // Checked before moving, so the lift comes one call after the move that
                        // reached the end. Returning true ends the continuation.
                        if (arrived) {
                          Input::pointerUp(id, to);
                          return true;
                        }
                        // Zero seconds would divide by zero, so such a drag arrives on its first
                        // call. The cap stops a late frame from overshooting.
                        const double done = seconds > 0 ? std::min((now - start) / seconds, 1.0) : 1.0;
                        // With start 10 and 2 seconds, now 10.5 gives 0.25, so a drag from x 100
                        // to 300 is at 150.
                        Input::pointerMove(id, from + (to - from) * static_cast<float>(done));
                        arrived = done >= 1;
                        return false;
                      });
                      return std::string();
                    });
  // "expect text NAME WORDS...": the label on that object reads the words (joined by one space).
  runner.addCommand("expect text", ScriptRunner::argCount(2, 64), [&engine](const ScriptCommand& c) -> std::string {
    std::string wanted = c.args[1];
    // Arguments title, Game, Over make the wanted text "Game Over"; the comparison below is exact,
    // including case.
    for (size_t i = 2; i < c.args.size(); ++i) wanted += " " + c.args[i];
    GameObject* object = engine.find(c.args[0]);
    if (!object) return fmt::format("no active object \"{}\" in the loaded scenes", c.args[0]);
    const Text* text = object->getComponent<Text>();
    if (!text) return fmt::format("\"{}\" has no text", c.args[0]);
    if (text->text == wanted) return {};
    return fmt::format("\"{}\" reads \"{}\", expected \"{}\"", c.args[0], text->text, wanted);
  });
}

}  // namespace engine
