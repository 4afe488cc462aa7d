// Feeds arbitrary text to the deployment settings reader. It must never crash, and it keeps only
// text entries.
#include "core/DeploymentSettingsText.h"
#include "tests/fuzz/quiet_log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) { return QuietLog(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = ParseDeploymentSettings(text, "deployment.json");
  if (entries && entries->size() > size) std::abort();
  return 0;
}
