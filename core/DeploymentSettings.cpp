/*
 * Keeps the deployment entries in one process-wide record, guarded by its mutex. Load replaces the
 * record from a given file, while Get and Found first load the default file if nothing was loaded
 * before. A failed read also counts as loaded, so it is not repeated until Load is called.
 */
#include "core/DeploymentSettings.h"

#include "core/DeploymentSettingsText.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"

#include <mutex>

namespace {

struct Settings {
  std::mutex mutex;
  bool loaded = false;
  bool found = false;  // a file was there and read
  DeploymentEntries entries;
};

Settings& settings() {
  static Settings instance;
  return instance;
}

// Called with the lock held.
void LoadLocked(Settings& s, const std::filesystem::path& file) {
  s.loaded = true;
  s.found = false;
  // Emptied before the read, so a failed load keeps nothing from an earlier file.
  s.entries.clear();
  std::string why;
  engine::ReadFailure failure{};
  const auto text = engine::readDataFile(file, DeploymentSettings::MaxFileBytes, &why, &failure);
  if (!text) {
    if (failure == engine::ReadFailure::Missing)
      engine::log::info("No deployment settings at {}: the service keys stay empty", file.string());
    else
      engine::log::error("Could not read the deployment settings ({}); the service keys stay empty", why);
    return;
  }
  s.found = true;
  if (auto entries = ParseDeploymentSettings(*text, file.string())) s.entries = std::move(*entries);
}

// Called with the lock held.
void LoadOnFirstUse(Settings& s) {
  // Without an engine or a data folder, loaded stays false and a later call tries again.
  if (!s.loaded && engine::Engine::exists() && !engine::Engine::current().dataFolder().empty())
    LoadLocked(s, engine::Engine::current().dataFolder() / "deployment.json");
}

}  // namespace

void DeploymentSettings::Load(const std::filesystem::path& file) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  LoadLocked(s, file);
}

std::string DeploymentSettings::Get(std::string_view entry) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  LoadOnFirstUse(s);
  auto it = s.entries.find(entry);
  // Returns a copy, because a Load on another thread may replace the entries once the lock is
  // released.
  return it == s.entries.end() ? std::string() : it->second;
}

bool DeploymentSettings::Found() {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  LoadOnFirstUse(s);
  return s.found;
}
