// Every file the game writes (saves, caches, exports; not the preferences database) goes through
// here, so that a crash, a killed process or a full disk never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a uniquely named temporary file in the target's folder, flushes and fsyncs it, renames
// it over the target and fsyncs the folder. On failure the temporary is removed, the old file is
// left as it was, and *error (when given) names the path and the OS error. What a killed write
// leaves behind goes when the next run sets its data folder (removeStaleTemporaries).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

enum class ReadFailure {
  Missing,   // nothing at that path: usually first start, not a fault
  Io,        // the file exists but could not be read (permissions, a folder, a disk error)
  NotAFile,  // readDataFile only: a symbolic link, FIFO, device or socket stands at the path
  TooLarge,  // over the cap
};

// The file's whole content, or nullopt with *error (path + OS error) and *failure set. For files
// the player names (a script, read from a pipe too); the game's own files are read with
// readDataFile. More than maxBytes is a failure (TooLarge), found without reading past the cap, so
// a link to an endless device ends instead of filling the memory.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         ReadFailure* failure = nullptr, size_t maxBytes = SIZE_MAX);

// A file that the game itself keeps in its data folder (saves, settings): taken only when it is a
// regular file of at most maxBytes. A symbolic link is not followed, and a FIFO or device is never
// waited on, so nothing put at the path can send the read elsewhere, stall start-up or fill the
// memory. Otherwise as readWholeFile; whatever stands at the path is left there untouched.
std::optional<std::string> readDataFile(const std::filesystem::path& path, size_t maxBytes,
                                        std::string* error = nullptr, ReadFailure* failure = nullptr);

// Opens a file the game keeps appending to in its data folder (a record, a log), creating it when
// missing: never through a symbolic link, never a FIFO or device (which would stall the open or
// the writes). A descriptor for appending, or -1 with *error naming the file and the cause.
int openDataFileForAppend(const std::filesystem::path& path, std::string* error = nullptr);

// Removes from `folder` the temporaries that writeFileAtomically left when an earlier process was
// killed mid-write: regular files named as it names them ("<name>.tmp-<pid>-<n>"), last changed
// before this process started, whose process is no longer running. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Renames a damaged file to "<name>.damaged-<UTC yyyymmddThhmmss>" in the same folder, adding
// "-1", "-2"... when that name is taken, so the player or support can still recover it: damaged
// files are kept, never deleted. *newPath (when given) receives the new path.
bool moveAside(const std::filesystem::path& path, std::string* newPath, std::string* error = nullptr);

}  // namespace engine
