/*
 * Keeps the ordered layer names and a generation number in one function-local state, created on
 * first use; only adding an unknown name changes either.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  std::vector<std::string> names{"Default", "Popup"};
  uint32_t generation = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

int SortingLayers::add(std::string name, std::string_view before) {
  State& s = state();
  if (const int existing = indexOf(name); existing >= 0) return existing;
  auto at = std::find(s.names.begin(), s.names.end(), before);
  // An empty `before` appends even if some layer has an empty name; an unknown one has already
  // left `at` at the end.
  if (before.empty()) at = s.names.end();
  at = s.names.insert(at, std::move(name));
  ++s.generation;
  return static_cast<int>(at - s.names.begin());
}

int SortingLayers::indexOf(std::string_view name) {
  const auto& names = state().names;
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::names() { return state().names; }

uint32_t SortingLayers::generation() { return state().generation; }

}  // namespace engine
