/*
 * Converts dates to and from decimal text, reporting unreadable text as an empty optional instead
 * of an error.
 */
#include "core/StoredDateTime.h"

#include <charconv>
#include <cstdint>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string StoredDateTime::Format(engine::DateTime value) { return std::to_string(value.toBinary()); }

std::optional<engine::DateTime> StoredDateTime::Parse(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a "-" but not a "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t packed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, packed);
  // A partly numeric text such as "12x" stops before the end and is rejected, as is a number too
  // large for 64 bits; " +42 " reads as 42.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return engine::DateTime::fromBinary(packed);
}
