#include "engine/ui/canvas_sorting.h"

#include "engine/log/log.h"

#include <set>
#include <string>

namespace engine {
namespace {

struct State {
  CanvasSorting::LayerLookup lookup;
  std::set<std::string, std::less<>> warned;
};

State& state() {
  static State s;
  return s;
}

int defaultIndex(std::string_view name) {
  if (name == "Default") return 0;
  if (name == "Popup") return 1;
  return -1;
}

}  // namespace

void CanvasSorting::setLayerLookup(LayerLookup lookup) {
  state().lookup = std::move(lookup);
  state().warned.clear();
}

int CanvasSorting::layerIndex(std::string_view name) {
  State& s = state();
  const int index = s.lookup ? s.lookup(name) : defaultIndex(name);
  if (index >= 0) return index;
  if (s.warned.emplace(name).second)
    log::warn("No sorting layer is called \"{}\"; its canvas sorts as the first layer. Add the layer or fix the name",
              name);
  return 0;
}

}  // namespace engine
