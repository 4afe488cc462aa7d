// Reads the environment each call rather than caching it, so the result depends only on the
// arguments and the current environment.
#include "engine/storage/data_folder.h"

#include "engine/log/log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// Picks the first usable source in a fixed order, then creates that folder in one shared step, so
// a failed creation does not make it try the next source.
fs::path resolveDataFolder(const std::optional<fs::path>& cliDir) {
  fs::path folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (cliDir && !cliDir->empty()) {
    folder = *cliDir;
  } else if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    folder = fs::path(xdg) / "vondrake";
  } else {
    // Unset and empty values pass silently; only a relative one such as "data" is warned about
    // before HOME is tried.
    if (xdg && *xdg)
      engine::log::warn("XDG_DATA_HOME={} is not an absolute path and is ignored; set it to an absolute path", xdg);
    if (home && *home) {
      folder = fs::path(home) / ".local" / "share" / "vondrake";
    } else {
      folder = "vondrake-data";
      engine::log::warn(
          "neither XDG_DATA_HOME nor HOME is set: keeping data in {} under the current folder; "
          "pass --data-dir to choose a folder",
          folder.string());
    }
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing. Its bool result is
  // also false when the folder already exists, so ec is tested instead.
  fs::create_directories(folder, ec);
  if (ec)
    engine::log::error(
        "cannot create the data folder {}: {}; preferences and saves will not be kept — "
        "pass --data-dir with a writable folder",
        folder.string(), ec.message());
  return folder;
}

}  // namespace engine
