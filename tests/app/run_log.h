// Whole headless runs of the game binary and what they told the outside services: the lines of
// services-log.jsonl, split into one list per run.
#pragma once

#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace run_log {

namespace fs = std::filesystem;

struct Entry {
  std::string service, kind, operation;
  nlohmann::json arguments;
  double time = 0;  // the engine's real seconds since start
};

// One vector per run, split at each run's first line.
inline std::vector<std::vector<Entry>> ReadRuns(const fs::path& log) {
  std::vector<std::vector<Entry>> runs;
  const auto text = engine::readWholeFile(log);
  if (!text) return runs;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const auto json = nlohmann::json::parse(line);
    Entry e{json["service"], json["kind"], json["operation"], json["arguments"], json["time"]};
    if (e.service == "app" && e.operation == "run_started") runs.emplace_back();
    if (!runs.empty()) runs.back().push_back(std::move(e));
  }
  return runs;
}

// Where "service operation" first appears in the run at or after `from`; -1 when it does not.
inline int Find(const std::vector<Entry>& run, const std::string& what, int from = 0) {
  for (int i = from; i < static_cast<int>(run.size()); ++i)
    if (run[i].service + " " + run[i].operation == what) return i;
  return -1;
}

// How often "service operation" appears in the run from `from` up to, not including, `to`.
inline int Count(const std::vector<Entry>& run, const std::string& what, int from = 0, int to = -1) {
  int count = 0;
  for (int i = from; i < (to < 0 ? static_cast<int>(run.size()) : to); ++i)
    if (run[i].service + " " + run[i].operation == what) ++count;
  return count;
}

// Where each of `steps` appears, in order; the first one missing or out of order fails the test.
inline void ExpectInOrder(const std::vector<Entry>& run, std::initializer_list<const char*> steps) {
  int at = 0;
  for (const char* step : steps) {
    const int found = Find(run, step, at);
    ASSERT_GE(found, 0) << step << " missing or out of order";
    at = found + 1;
  }
}

// The game for `seconds` on `data`, with more arguments; its output goes to data/run.out.
inline int RunGame(const fs::path& data, const std::string& services, const std::string& extra, int seconds = 25) {
  const std::string command = std::string("\"") + VONDRAKE_GAME + "\" --headless --seconds " + std::to_string(seconds) +
                              " --data-dir \"" + data.string() + "\" --services \"" + services + "\" " + extra +
                              " > \"" + (data / "run.out").string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An empty data folder of the runs' folder.
inline fs::path FreshFolder(const std::string& name) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / name;
  fs::remove_all(data);
  fs::create_directories(data);
  return data;
}

}  // namespace run_log
