// A game-like process for the tests that kill it mid-save: it opens the local storage in the data
// folder it is given, says what it found, then saves a new generation over and over, saying each
// time a save has completed. Usage: local_storage_writer DATA_FOLDER BLOB_BYTES [--load-only]
//   prints "loaded G whole" (or "loaded G torn" when the blob does not match its generation G),
//   then "saved G" after each completed save of generation G. Generation and blob are one value:
//   two sets could be split by the background saver.
#include "core/baselib/LocalStorageUtils.h"
#include "engine/scene/engine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Generation g's blob: its size and its letter both follow from g, so any mix of two saves shows.
std::string blobOf(int32_t generation, size_t bytes) {
  return std::string(bytes + static_cast<size_t>(generation % 7), static_cast<char>('a' + generation % 26));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const size_t blobBytes = std::strtoul(argv[2], nullptr, 10);
  const bool loadOnly = argc > 3 && std::string_view(argv[3]) == "--load-only";
  engine::Engine engine;
  engine.setDataFolder(argv[1]);
  LocalStorageUtils::Init();

  using Custom = LocalStorageUtils::Custom;
  const std::string stored = Custom::GetString("generation");
  const int32_t loaded = stored.empty() ? 0 : std::atoi(stored.c_str());
  const bool whole = stored.empty() || stored == std::to_string(loaded) + " " + blobOf(loaded, blobBytes);
  std::printf("loaded %d %s\n", loaded, whole ? "whole" : "torn");
  std::fflush(stdout);
  if (loadOnly) return 0;
  for (int32_t generation = loaded + 1;; ++generation) {
    Custom::SetString("generation", std::to_string(generation) + " " + blobOf(generation, blobBytes));
    if (Custom::Save()) {
      std::printf("saved %d\n", generation);
      std::fflush(stdout);
    }
  }
}
