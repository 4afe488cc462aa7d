// Numbers typed by a person (command-line values, script arguments): read once, all or nothing.
// The whole text must be the number, written plainly ("12", "-0.5", "1e3"; no "+", no spaces), finite
// and inside the range its use allows, so a value that passes can be used without further checks.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {

// Integers read exactly; a fraction or exponent ("1.5", "1e3") is not a whole number.
template <std::integral T>
std::optional<T> parseNumber(std::string_view text, T min = std::numeric_limits<T>::lowest(),
                             T max = std::numeric_limits<T>::max()) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

// Floating-point numbers, read as a double: "nan", "inf", anything a double cannot hold ("1e400",
// "1e-400") and anything outside [min, max] are refused. A value too small for a float becomes its
// nearest float (1e-50 reads as 0). A float's default range is its finite range, so it always converts.
template <std::floating_point T>
std::optional<T> parseNumber(std::string_view text, T min = std::numeric_limits<T>::lowest(),
                             T max = std::numeric_limits<T>::max()) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < static_cast<double>(min) ||
      value > static_cast<double>(max))
    return std::nullopt;
  return static_cast<T>(value);
}

}  // namespace engine
