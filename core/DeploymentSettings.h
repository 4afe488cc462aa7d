// Secrets of the deployment (signing passwords, the store's public key, service and SDK keys) live
// in "deployment.json" in the data folder, not in the code: one JSON object of text entries, read
// once at start. Values are never logged or shown; content/deployment.example.json shows the form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class DeploymentSettings {
 public:
  // Replaces the settings with the file's entries. A missing file leaves every entry empty (logged
  // as information); a malformed file, or an entry that is not a text, is logged as an error naming
  // the file or the entry, and the sound entries still count. Any thread.
  static void Load(const std::filesystem::path& file);
  // The entry's value; empty when the file or the entry is missing. Before any Load it reads
  // "deployment.json" in the running engine's data folder once. Any thread.
  static std::string Get(std::string_view entry);
};
