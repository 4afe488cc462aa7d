/*
 * Reads the pipes' settings from JSON over a set of defaults. readPipeSettings starts from a
 * default PipeSettings and passes each field to readNumber or readPoint, which replace it only
 * when the member is present, of the right type and in range. A rejected member is logged and
 * leaves its field alone, so the caller gets a complete set of values from any text.
 */
#include "content/data/pipe_settings.h"

#include "engine/log/log.h"
#include "engine/scene/resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace content {
namespace {

using nlohmann::json;

constexpr std::string_view kAsset = "PipeData";
constexpr float kReach = 20;  // world units from the centre of the view a setting may place or size anything

// Walks the keys down from the root and gives null as soon as one is absent or its holder is not
// an object. The result points into `object` and lasts only as long as it does.
const json* member(const json& object, std::initializer_list<const char*> path) {
  const json* at = &object;
  for (const char* key : path) {
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
  }
  return at;
}

// Joins the path for messages: pipes, Left, nozzle becomes "pipes.Left.nozzle".
std::string named(std::initializer_list<const char*> path) {
  std::string name;
  for (const char* key : path) name += (name.empty() ? "" : ".") + std::string(key);
  return name;
}

// Reads a number within [low, high] into `value`; otherwise says so and leaves it.
void readNumber(const json& root, std::initializer_list<const char*> path, float low, float high, float& value) {
  const json* found = member(root, path);
  if (found && found->is_number() && std::isfinite(found->get<double>()) && found->get<double>() >= low &&
      found->get<double>() <= high) {
    value = found->get<float>();
    return;
  }
  engine::log::error("{}: \"{}\" needs a number from {} to {}; it stays {}", kAsset, named(path), low, high, value);
}

void readPoint(const json& root, std::initializer_list<const char*> path, engine::Vec2& value) {
  const json* found = member(root, path);
  // Both coordinates must pass before either is stored, so a point is never half old and half new.
  if (found && found->is_array() && found->size() == 2 && (*found)[0].is_number() && (*found)[1].is_number() &&
      std::fabs((*found)[0].get<double>()) <= kReach && std::fabs((*found)[1].get<double>()) <= kReach) {
    value = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    return;
  }
  engine::log::error("{}: \"{}\" needs [x, y], each from -{} to {}; it stays [{}, {}]", kAsset, named(path), kReach,
                     kReach, value.x, value.y);
}

}  // namespace

PipeSettings readPipeSettings(std::string_view text) {
  PipeSettings settings;
  // The false turns parse exceptions off; broken text comes back as a discarded value, tested
  // next.
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error("{}: the file is not a JSON object; the pipes keep their built-in settings", kAsset);
    return settings;
  }
  readPoint(root, {"pipes", "Left", "nozzle"}, settings.leftNozzle);
  readPoint(root, {"pipes", "Right", "nozzle"}, settings.rightNozzle);
  readNumber(root, {"length"}, 0.1f, kReach, settings.length);
  readNumber(root, {"dropOpacity"}, 0, 1, settings.dropOpacity);
  readNumber(root, {"dropDrag"}, 0, 100, settings.dropDrag);
  return settings;
}

PipeSettings loadPipeSettings() {
  const auto text = engine::Resources::loadText("data/PipeData");
  // Without the file's text the defaults are used as they stand.
  return text ? readPipeSettings(*text) : PipeSettings{};
}

}  // namespace content
