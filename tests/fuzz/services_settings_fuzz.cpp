// Feeds arbitrary text to the services settings reader, with a service whose reader asks for every
// kind of field and the remote-configuration stand-in's own, and to the reader of the stored
// remote configuration. A bad file must end in a SettingsError naming it, never in a crash or any
// other exception; a file that reads must give values inside their ranges; a stored configuration
// that reads must read back the same once written.
#include "sdk/remote_config_data.h"
#include "sdk/stand_in.h"
#include "tests/fuzz/quiet_log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

struct Everything {
  bool flag = false;
  double number = 0;
  double seconds = 0;
  int integer = 0;
  std::string text;
  std::string choice = "a";
  sdk::Delivery delivery;
  size_t listed = 0;
};

Everything ReadEverything(const sdk::SettingsSection& s) {
  Everything e;
  e.flag = s.flag("flag", false);
  e.number = s.number("number", 0);
  e.seconds = s.seconds("seconds", 0);
  e.integer = s.integer("integer", 0);
  e.text = s.text("text", "");
  e.choice = s.choice("choice", {"a", "b"}, "a");
  e.delivery = s.delivery();
  const sdk::SettingsSection nested = s.section("nested");
  e.number += nested.number("number", 0);
  for (const auto& item : s.list("items")) {
    item.seconds("at", 0);
    item.flag("online", true);
    ++e.listed;
  }
  if (const auto* raw = s.raw("raw")) e.listed += raw->size();
  return e;
}

const sdk::SettingsReader<Everything> everything("everything", &ReadEverything);

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return QuietLog(); }

bool same(const sdk::StoredRemoteConfig& a, const sdk::StoredRemoteConfig& b) {
  return a.active == b.active && a.fetched == b.fetched && a.fetchedActivated == b.fetchedActivated &&
         a.fetchTime.ticks() == b.fetchTime.ticks();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto stored = sdk::readStoredRemoteConfig(text)) {
    const auto again = sdk::readStoredRemoteConfig(sdk::toText(*stored));
    check(again && same(*stored, *again));
  }
  try {
    sdk::ServiceSettings::loadText(text, "services.json");
  } catch (const sdk::SettingsError& e) {
    check(std::string_view(e.what()).starts_with("services.json"));
    return 0;
  }
  const Everything& e = everything();
  check(std::isfinite(e.seconds) && e.seconds >= 0);
  check(std::isfinite(e.delivery.delaySeconds) && e.delivery.delaySeconds >= 0);
  check(e.choice == "a" || e.choice == "b");
  sdk::ServiceSettings::reset();
  return 0;
}
