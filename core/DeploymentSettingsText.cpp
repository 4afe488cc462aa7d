/*
 * Turns the settings text into a name-to-text map, giving up only when the whole is not an object;
 * an empty object gives an empty map, not nullopt.
 */
#include "core/DeploymentSettingsText.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

std::optional<DeploymentEntries> ParseDeploymentSettings(std::string_view text, const std::string& file) {
  // The nullptr means no parser callback, and false turns exceptions off, so bad syntax comes back
  // as a discarded value, tested below.
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error(
        "The deployment settings {} are not one JSON object of texts; fix the file, the service keys "
        "stay empty until then",
        file);
    return std::nullopt;
  }
  DeploymentEntries entries;
  for (const auto& [name, value] : root.items()) {
    if (!value.is_string()) {
      engine::log::error("Deployment setting \"{}\" in {} is not a text; it is left empty", name, file);
      continue;
    }
    const auto& secret = value.get_ref<const std::string&>();
    engine::log::info("Deployment setting \"{}\": present, length {}", name, secret.size());
    entries.emplace(name, secret);
  }
  return entries;
}
