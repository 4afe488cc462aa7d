/*
 * Keeps one process-wide table of recipes and, in each library, a cache of the clips built from
 * them. A request tries the cache, then the table; no samples are made here.
 */
#include "engine/audio/clip_library.h"

#include "engine/audio/synthesis.h"
#include "engine/log/log.h"

#include <cassert>

#include <fmt/ranges.h>

namespace engine {
namespace {

struct Definition {
  std::size_t frames;
  ClipLibrary::Recipe recipe;
};

// Built on the first call, so a define that runs during another file's static initialisation still
// finds a table.
std::map<std::string, Definition, std::less<>>& recipes() {
  static std::map<std::string, Definition, std::less<>> table;
  return table;
}

}  // namespace

void ClipLibrary::define(std::string name, double seconds, Recipe recipe) {
  const std::size_t frames = synth::framesFor(seconds);
  assert(frames > 0 && recipe && "a clip needs a length of at least one frame and a recipe");
  recipes().insert_or_assign(std::move(name), Definition{frames, std::move(recipe)});
}

std::vector<std::string> ClipLibrary::names() {
  std::vector<std::string> result;
  for (const auto& [name, recipe] : recipes()) result.push_back(name);
  return result;
}

std::shared_ptr<const AudioClip> ClipLibrary::clip(std::string_view name) const {
  // The cache wins: redefining a name does not change what a library that already handed it out
  // returns.
  if (auto made = clips_.find(name); made != clips_.end()) return made->second;
  const auto recipe = recipes().find(name);
  // A miss is not cached, so the name works once it is defined.
  if (recipe == recipes().end()) {
    log::error("audio: no clip named '{}'; use one of: {}", name, fmt::join(names(), ", "));
    return nullptr;
  }
  // The clip gets its own copy of the recipe, so a later define cannot alter samples not yet made.
  auto clip = std::make_shared<const AudioClip>(recipe->first, recipe->second.frames, recipe->second.recipe);
  clips_.emplace(recipe->first, clip);
  return clip;
}

}  // namespace engine
