// Where a canvas's sorting layer falls in the drawing order. The renderer owns the game's table of
// sorting layers; the app points the UI at it with setLayerLookup so canvases and sprites share one
// order. Until then the order is "Default" then "Popup".
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class CanvasSorting {
 public:
  // The layer's index in drawing order, -1 for a name the table does not have. Empty: the default.
  using LayerLookup = std::function<int(std::string_view)>;
  static void setLayerLookup(LayerLookup lookup);
  // A name the table does not have sorts as the first layer, with a warning once per name.
  static int layerIndex(std::string_view name);
};

}  // namespace engine
