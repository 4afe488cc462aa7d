/*
 * Parses colour text strictly: length and leading # are checked first, then each digit pair, and
 * one bad digit rejects the whole text.
 */
#include "game/Color32.h"

namespace {

std::optional<uint8_t> HexByte(char high, char low) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const int h = digit(high), l = digit(low);
  if (h < 0 || l < 0) return std::nullopt;
  return static_cast<uint8_t>(h * 16 + l);
}

}  // namespace

std::optional<Color32> Color32::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint8_t channels[4] = {0, 0, 0, 255};
  // Seven characters give i = 0 to 2, so alpha stays 255; nine also fill channels[3].
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    auto byte = HexByte(text[1 + i * 2], text[2 + i * 2]);
    if (!byte) return std::nullopt;
    channels[i] = *byte;
  }
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}
