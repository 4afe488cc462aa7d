// Four 8-bit channels, the way the drink catalogue authors its liquid colours ("#RRGGBB" or
// "#RRGGBBAA" in the data files).
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr bool operator==(const Color32&) const = default;
  // 0xRRGGBBAA, the pixel layout of engine::Sprite.
  constexpr uint32_t Packed() const {
    return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
  }
  constexpr engine::Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

  // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits of either case; nothing for any other text.
  static std::optional<Color32> FromHex(std::string_view text);
};
