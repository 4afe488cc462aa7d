// Where a canvas's sorting layer falls in the drawing order: the renderer's table of sorting layers,
// so canvases and sprites share one order.
#pragma once

#include <string_view>

namespace engine {

class CanvasSorting {
 public:
  // The layer's index in drawing order. A name the table does not have sorts as the first layer,
  // with a warning once per name.
  static int layerIndex(std::string_view name);
};

}  // namespace engine
