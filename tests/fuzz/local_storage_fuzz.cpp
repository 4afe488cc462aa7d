// Feeds arbitrary bytes to the local storage reader, as they are and again with a correct checksum
// appended (so the entry parser behind the checksum is reached too). It must never crash, and
// whatever it accepts must write back to exactly the same bytes.
#include "core/baselib/LocalStorageFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckRoundTrip(std::string_view bytes) {
  const LocalStorageFormat::Decoded decoded = LocalStorageFormat::Decode(bytes);
  if (decoded.map && LocalStorageFormat::Encode(*decoded.map) != bytes) std::abort();
}

// The file's checksum: FNV-1a over everything before it, little-endian.
std::string WithChecksum(std::string_view body) {
  uint32_t hash = 2166136261u;
  for (const char c : body) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  std::string bytes(body);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((hash >> (8 * i)) & 0xff));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(bytes);
  CheckRoundTrip(WithChecksum(bytes));
  return 0;
}
