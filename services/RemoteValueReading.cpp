/*
 * Turns a text into a bool, a 32-bit integer or a float, or into nothing when some part of it does
 * not fit. The two number readers trim the text, check its form character by character and hand
 * std::from_chars a cleaned copy, which must be used up to its last character. The bool reader
 * compares whole words and does not trim. No state is kept between calls.
 */
#include "services/RemoteValueReading.h"

#include <array>
#include <charconv>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only `a` is folded to lower case, so `b` has to be lower case already: a word with a capital
// added to the tables below would never match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char lower = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (lower != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<bool> ReadRemoteBool(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no", "n", "off", ""};
  for (std::string_view word : kTrue)
    if (EqualsIgnoringCase(text, word)) return true;
  for (std::string_view word : kFalse)
    if (EqualsIgnoringCase(text, word)) return false;
  return std::nullopt;
}

std::optional<int32_t> ReadRemoteInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // Takes off one sign at most. In "+-5" the '-' is left over and fails the digit check.
  // std::from_chars would not accept a leading '+', so it must not reach it.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (!IsDigit(c)) return std::nullopt;
  // Read with the sign attached so that the most negative value still fits.
  const std::string digits = (negative ? "-" : "") + std::string(text);
  int32_t value = 0;
  // Digits alone can still be too large: "-2147483648" reads, while "2147483648" ends in an
  // out-of-range error and gives nothing.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<float> ReadRemoteFloat(std::string_view text) {
  text = Trim(text);
  std::string plain;  // the number without its sign and group separators
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int digits = 0;
  // A comma counts only after a digit and is dropped, so "1,234" becomes "1234", while ",5" stops
  // here with no digits and is refused.
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits > 0)); ++i) {
    if (text[i] == ',') continue;
    plain.push_back(text[i]);
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    plain.push_back(text[i++]);
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) plain.push_back(text[i]);
  }
  // Digits on either side of the point are enough: ".5" and "5." pass, "." alone does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back(text[i++]);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    int exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) plain.push_back(text[i]);
    if (exponentDigits == 0) return std::nullopt;
  }
  // Whatever the steps above did not consume makes the whole text unreadable, such as the 'f' in
  // "1.5f" or a comma in the fraction.
  if (i != text.size()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return negative ? -value : value;
}
