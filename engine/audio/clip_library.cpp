#include "engine/audio/clip_library.h"

#include "engine/log/log.h"

#include <fmt/ranges.h>

namespace engine {
namespace {

std::map<std::string, ClipLibrary::Recipe, std::less<>>& recipes() {
  static std::map<std::string, ClipLibrary::Recipe, std::less<>> table;
  return table;
}

}  // namespace

void ClipLibrary::define(std::string name, Recipe recipe) { recipes().insert_or_assign(std::move(name), std::move(recipe)); }

std::vector<std::string> ClipLibrary::names() {
  std::vector<std::string> result;
  for (const auto& [name, recipe] : recipes()) result.push_back(name);
  return result;
}

std::shared_ptr<const AudioClip> ClipLibrary::clip(std::string_view name) const {
  if (auto made = clips_.find(name); made != clips_.end()) return made->second;
  const auto recipe = recipes().find(name);
  if (recipe == recipes().end()) {
    log::error("audio: no clip named '{}'; use one of: {}", name, fmt::join(names(), ", "));
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(recipe->first, recipe->second());
  clips_.emplace(recipe->first, clip);
  return clip;
}

}  // namespace engine
