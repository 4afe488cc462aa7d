// Whole headless runs with a services file that requires consent: the form shows, the script taps
// accept, the start-up services run, and services-log.jsonl holds what the game told each service
// in order. A second start on the same data folder answers consent at once.
#include "engine/storage/atomic_file.h"
#include "engine/storage/prefs_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string service, kind, operation;
  nlohmann::json arguments;
};

// One vector per run, split at each run's first line.
std::vector<std::vector<Entry>> ReadRuns(const fs::path& log) {
  std::vector<std::vector<Entry>> runs;
  const auto text = engine::readWholeFile(log);
  if (!text) return runs;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const auto json = nlohmann::json::parse(line);
    Entry e{json["service"], json["kind"], json["operation"], json["arguments"]};
    if (e.service == "app" && e.operation == "runStarted") runs.emplace_back();
    if (!runs.empty()) runs.back().push_back(std::move(e));
  }
  return runs;
}

// Where "service operation" first appears in the run at or after `from`; -1 when it does not.
int Find(const std::vector<Entry>& run, const std::string& what, int from = 0) {
  for (int i = from; i < static_cast<int>(run.size()); ++i)
    if (run[i].service + " " + run[i].operation == what) return i;
  return -1;
}

int RunGame(const fs::path& data, const std::string& extra) {
  const std::string command = std::string("\"") + VONDRAKE_GAME + "\" --headless --seconds 25 --data-dir \"" +
                              data.string() + "\" --services \"" + VONDRAKE_SCRIPTS "/consent_required.json\" " + extra +
                              " > \"" + (data / "run.out").string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServicesRun, ConsentIsAskedOnceAndTheStartUpServicesFollow) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "services-run-data";
  fs::remove_all(data);
  fs::create_directories(data);
  ASSERT_EQ(RunGame(data, std::string("--script \"") + VONDRAKE_SCRIPTS "/consent_accept.script\""), 0)
      << engine::readWholeFile(data / "run.out").value_or("");

  auto runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 1u);
  const auto& first = runs[0];
  // The consent flow, in order, ending in the player's tap.
  int at = 0;
  for (const char* step : {"consent requestConsentInfoUpdate", "consent consentInfoUpdated", "consent getConsentStatus",
                           "consent loadForm", "consent formLoaded", "consent showForm", "consent userPicked",
                           "consent formClosed"}) {
    const int found = Find(first, step, at);
    ASSERT_GE(found, 0) << step << " missing or out of order";
    at = found + 1;
  }
  EXPECT_EQ(first[Find(first, "consent userPicked")].arguments["choice"], "accept");

  {
    auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
    EXPECT_EQ(prefs->getInt("is_choose_cmp", 0), 1);
    EXPECT_EQ(prefs->getInt("is_tracked_premission", 0), 1);
  }

  // The second start answers at once: the consent SDK is not asked.
  ASSERT_EQ(RunGame(data, ""), 0) << engine::readWholeFile(data / "run.out").value_or("");
  runs = ReadRuns(data / "services-log.jsonl");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(Find(runs[1], "consent requestConsentInfoUpdate"), -1);
  EXPECT_EQ(Find(runs[1], "consent showForm"), -1);
}

}  // namespace
