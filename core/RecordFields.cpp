/*
 * Turns the text of one table cell into a typed value, or into nullopt with a reason that quotes
 * the cell untrimmed. Both number readers share one template, which trims blanks, drops a leading
 * plus and hands the rest to from_chars. The reason is written only on failure, so after a success
 * the caller's string keeps its old text.
 */
#include "core/RecordFields.h"

#include <cctype>
#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// from_chars takes a '-' but not a '+'.
std::string_view WithoutPlus(std::string_view text) {
  // The plus stays in "+-5", so from_chars refuses it; dropping it would let the cell read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view cell, std::string& why, const char* kind) {
  const std::string_view text = WithoutPlus(Trimmed(cell));
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    why = "\"" + std::string(cell) + "\" is out of range for " + kind;
    return std::nullopt;
  }
  // from_chars stops at the first character it cannot use, so the end is compared too: "3.5" as a
  // whole number stops at the dot and is refused, not read as 3.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    why = "\"" + std::string(cell) + "\" is not " + kind;
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int32_t> ParseInt32Cell(std::string_view text, std::string& why) {
  return ParseNumber<int32_t>(text, why, "a whole number");
}

std::optional<float> ParseFloatCell(std::string_view text, std::string& why) {
  return ParseNumber<float>(text, why, "a number");
}

std::optional<bool> ParseBoolCell(std::string_view text, std::string& why) {
  const std::string_view word = Trimmed(text);
  auto is = [word](std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
    return true;
  };
  if (is("true")) return true;
  if (is("false")) return false;
  why = "\"" + std::string(text) + "\" is neither true nor false";
  return std::nullopt;
}
