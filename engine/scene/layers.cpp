/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks.
 */
#include "engine/scene/layers.h"

#include <array>
#include <cassert>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& names() {
  // Built on first use, so other static initializers can already call it.
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[Layers::kWater] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

const std::string& Layers::name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void Layers::setName(int layer, std::string name) {
  assert(layer >= 0 && layer < kCount);
  names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::maskOf(std::initializer_list<std::string_view> layerNames) {
  uint32_t m = 0;
  // An unknown name gives -1, whose mask is 0, so it adds nothing. "Default" and "UI" give 1 | 32
  // = 33.
  for (auto n : layerNames) m |= mask(nameToLayer(n));
  return m;
}

}  // namespace engine
