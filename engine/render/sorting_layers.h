// Sorting layers: the named, ordered bands sprites are drawn in, back to front. "Default" is first;
// "Popup" is there for popup canvases. Within a layer a renderer's sorting order decides. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Appends a layer, or places it just before `before` when that layer exists. Returns the new
  // layer's index; a name that already exists keeps its place and returns it.
  static int add(std::string name, std::string_view before = {});
  // -1 for a name no layer has.
  static int indexOf(std::string_view name);
  static const std::vector<std::string>& names();
  // Rises whenever the order changes, so a cached index knows when to look again.
  static uint32_t generation();
};

}  // namespace engine
