#include "core/DeploymentSettings.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace {

struct Settings {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::string, std::less<>> entries;
};

Settings& settings() {
  static Settings instance;
  return instance;
}

// Called with the lock held.
void LoadLocked(Settings& s, const std::filesystem::path& file) {
  s.loaded = true;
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
  const auto root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error("The deployment settings {} are not one JSON object of texts; fix the file, the service keys "
                       "stay empty until then",
                       file.string());
    return;
  }
  for (const auto& [name, value] : root.items()) {
    if (!value.is_string()) {
      engine::log::error("Deployment setting \"{}\" in {} is not a text; it is left empty", name, file.string());
      continue;
    }
    const auto& secret = value.get_ref<const std::string&>();
    engine::log::info("Deployment setting \"{}\": present, length {}", name, secret.size());
    s.entries.emplace(name, secret);
  }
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
  if (!s.loaded && engine::Engine::exists() && !engine::Engine::current().dataFolder().empty())
    LoadLocked(s, engine::Engine::current().dataFolder() / "deployment.json");
  auto it = s.entries.find(entry);
  return it == s.entries.end() ? std::string() : it->second;
}
