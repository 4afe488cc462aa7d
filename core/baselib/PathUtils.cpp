// Joining by std::filesystem's rules, which keep an absolute second part as it is.
#include "core/baselib/PathUtils.h"

#include "core/baselib/LocalStorageUtils.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"

#include <filesystem>

// Joins a path to a platform folder, taking the folder from LocalStorageUtils first and from the
// engine when that one is empty.
std::string PathUtils::GetPersistentDataFullPath(const std::string& path) {
  std::filesystem::path base = LocalStorageUtils::PersistentDataPath();
  // With no engine either, the base stays empty and path comes back without a folder.
  if (base.empty() && engine::Engine::exists()) base = engine::Engine::current().dataFolder();
  return (base / path).string();
}

std::string PathUtils::GetStreamingAssetFullPath(const std::string& path) {
  std::filesystem::path base = LocalStorageUtils::StreamingAssetsPath();
  if (base.empty()) base = engine::Resources::contentFolder();
  return (base / path).string();
}
