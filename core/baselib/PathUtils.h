// Full paths inside the two platform folders; an absolute path is returned unchanged.
#pragma once

#include <string>

class PathUtils {
 public:
  // path joined to LocalStorageUtils::PersistentDataPath(), or to the engine's data folder while
  // that is not cached yet.
  static std::string GetPersistentDataFullPath(const std::string& path);
  // The same with the streaming-assets folder (the read-only content shipped with the game).
  static std::string GetStreamingAssetFullPath(const std::string& path);
};
