// Feeds arbitrary text to the reader of stored dates: it must never crash, and whatever it accepts
// must write back to a text that reads again (as the very same value unless it is a local time,
// whose instant may shift by the zone's offset at the ends of the calendar or in a repeated hour).
#include "core/StoredDateTime.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = StoredDateTime::Parse(text);
  if (!parsed) return 0;
  const auto again = StoredDateTime::Parse(StoredDateTime::Format(*parsed));
  if (!again || again->kind() != parsed->kind()) std::abort();
  if (parsed->kind() != engine::DateTimeKind::Local && again->ticks() != parsed->ticks()) std::abort();
  return 0;
}
