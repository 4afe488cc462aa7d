// The 32 physics and render layers and their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // "Water": the drops' layer, whose renderers the liquid is drawn from.
  static constexpr int kWater = 4;
  static const std::string& name(int layer);
  // -1 for a name no layer has.
  static int nameToLayer(std::string_view name);
  static void setName(int layer, std::string name);
  static uint32_t mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
  static uint32_t maskOf(std::initializer_list<std::string_view> names);
};

}  // namespace engine
