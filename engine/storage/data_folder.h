// Where the game keeps its own files (preferences, saves): chosen once at start from the command
// line and the environment, following the XDG base-directory rules on desktop systems.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The folder given with --data-dir when there is one (an empty value counts as not given);
// else $XDG_DATA_HOME/vondrake when that is set, non-empty and absolute; else
// $HOME/.local/share/vondrake. Creates the folder; when that fails it logs an error and still
// returns the path, so that the stores opened there fall back to memory and say so.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& cliDir);

}  // namespace engine
