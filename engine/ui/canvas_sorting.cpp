/*
 * Turns a sorting layer name into its index, falling back to 0 for unknown names.
 */
#include "engine/ui/canvas_sorting.h"

#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"

#include <set>
#include <string>

namespace engine {

int CanvasSorting::layerIndex(std::string_view name) {
  const int index = SortingLayers::indexOf(name);
  if (index >= 0) return index;
  static std::set<std::string, std::less<>> warned;
  // emplace reports an insertion only for a new name, which limits the warning.
  if (warned.emplace(name).second)
    log::warn("No sorting layer is called \"{}\"; its canvas sorts as the first layer. Add the layer or fix the name",
              name);
  return 0;
}

}  // namespace engine
