// Secrets of the deployment (signing passwords, the store's public key, service and SDK keys) live
// in "deployment.json" in the data folder, not in the code: one JSON object of text entries, read
// once at start. Values are never logged or shown; content/deployment.example.json shows the form.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class DeploymentSettings {
 public:
  // The largest settings file that is read (4 MiB); a handful of keys needs a few hundred bytes.
  static constexpr size_t MaxFileBytes = size_t{4} << 20;

  // Replaces the settings with the file's entries. A missing file leaves every entry empty (logged
  // as information); a malformed file, or an entry that is not a text, is logged as an error naming
  // the file or the entry, and the sound entries still count. Anything but a regular file of at
  // most MaxFileBytes (a symbolic link, a FIFO, a device) is not read: an error naming the file,
  // every entry empty, and the file left where it is. Any thread.
  static void Load(const std::filesystem::path& file);
  // The entry's value; empty when the file or the entry is missing. Before any Load it reads
  // "deployment.json" in the running engine's data folder once. Any thread.
  static std::string Get(std::string_view entry);
  // Whether a settings file was read (it may still lack entries); reads it first as Get does.
  static bool Found();
};
