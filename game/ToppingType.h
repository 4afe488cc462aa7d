// What a tilting object in the gameplay scene is: a drop of the liquid or one of the two kinds of
// topping. The liquid's name doubles as its physics layer's name and as the tag of settled drops.
#pragma once

#include <cstdint>
#include <string_view>

enum class ToppingType : int32_t { Water = 0, Candy = 1, Ice = 2 };

// The enumerator's name: "Water", "Candy" or "Ice".
constexpr std::string_view ToppingTypeName(ToppingType type) {
  switch (type) {
    case ToppingType::Water: return "Water";
    case ToppingType::Candy: return "Candy";
    case ToppingType::Ice: return "Ice";
  }
  return "";
}
