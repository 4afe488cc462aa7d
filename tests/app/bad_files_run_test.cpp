// Whole headless runs of a returning player's game with something bad where one of the files it
// reads should be: a FIFO, a link to an endless device, a file of gigabytes, JSON nested a hundred
// thousand deep, values of the wrong types. A file of the game's own gives a clean start (the ads
// get started, so the consent flow and the hub's start went through); a file the player names on
// the command line stops the game with exit code 2 and a message naming it. Nothing hangs.
#include "engine/storage/atomic_file.h"
#include "engine/storage/prefs_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Bad {
  const char* name;
  std::function<void(const fs::path&)> place;
};

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<Bad> badThings(const std::string& wrongTypes) {
  return {
      {"a FIFO", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }},
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
      {"3 GB",
       [](const fs::path& at) {
         // Sparse: as large as it says without taking the disk space.
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT, 0644);
         (void)!::ftruncate(fd, off_t{3} << 30);
         ::close(fd);
       }},
      {"nested 100000 deep",
       [](const fs::path& at) { writeText(at, std::string(100000, '[') + std::string(100000, ']')); }},
      {"wrong types", [wrongTypes](const fs::path& at) { writeText(at, wrongTypes); }},
  };
}

struct Case {
  std::string what;
  std::string file;  // in the data folder, or "--services" / "--script": a file the player names
  std::function<void(const fs::path&)> place;
};

struct Outcome {
  int exitCode = -1;
  std::string output;
  bool adsStarted = false;
  bool keptAside = false;  // the file is kept as "<name>.damaged-<time>"
};

Outcome RunGame(const Case& c, const fs::path& data) {
  fs::remove_all(data);
  fs::create_directories(data);
  {
    // A returning player: the start reloads the remote keys before the first scene.
    auto prefs = engine::PrefsStore::open(data / "prefs.sqlite3");
    prefs->setInt("FIRST_TIME_INSTALL", 0);
  }
  std::string extra;
  if (c.file.starts_with("--")) {
    const fs::path named =
        data.parent_path() / (data.filename().string() + (c.file == "--services" ? ".json" : ".script"));
    fs::remove(named);
    c.place(named);
    extra = c.file + " \"" + named.string() + "\"";
  } else {
    fs::remove(data / c.file);
    c.place(data / c.file);
  }
  const fs::path out = data.parent_path() / (data.filename().string() + ".out");
  // The time-out only ends a run that hangs; a sound one takes a few seconds.
  const std::string command = "timeout -s KILL 120 \"" + std::string(VONDRAKE_GAME) +
                              "\" --headless --seconds 3 --data-dir \"" + data.string() + "\" " + extra + " > \"" +
                              out.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  Outcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.output = engine::readWholeFile(out).value_or("");
  // Read as the game reads its own files: the record itself may be what stands there.
  const auto record = engine::readDataFile(data / "services-log.jsonl", size_t{64} << 20);
  outcome.adsStarted = record && record->find("\"initializeSdk\"") != std::string::npos;
  for (const auto& entry : fs::directory_iterator(data))
    outcome.keptAside = outcome.keptAside || entry.path().filename().string().starts_with(c.file + ".damaged-");
  return outcome;
}

TEST(BadFilesRun, EveryStoreStartsCleanAndEveryNamedFileStopsTheGameNamingIt) {
  const std::vector<std::pair<std::string, std::string>> stores{
      {"consent-choice.json", R"({"choice": 5})"},
      {"remote-config.json", R"({"active": {"key": 5}, "fetch_time": "yesterday"})"},
      {"deployment.json", R"({"MaxSdkKey": 5, "GEO_IP_KEY": ["k"]})"},
      {"store-purchases.json", R"({"owned": [1, null]})"},
      {"NorvuSDK_LocalStorage.dat", R"({"not": "a local storage"})"},
      {"prefs.sqlite3", "SQLite format 3"},
      {"services-log.jsonl", R"({"time": "not a line of ours"})"},
      {"--services", R"({"consent": {"status": 5}})"},
      {"--script", "at soon tap nothing"},
  };
  std::vector<Case> cases;
  for (const auto& [file, wrongTypes] : stores)
    for (const Bad& bad : badThings(wrongTypes)) {
      if (file == "--script" && std::string_view(bad.name) == "a FIFO") continue;  // a pipe is a script's right
      cases.push_back({file + ", " + bad.name, file, bad.place});
    }

  // A few runs at a time: each is a process of its own on a data folder of its own.
  constexpr size_t kAtOnce = 6;
  std::vector<Outcome> outcomes;
  for (size_t first = 0; first < cases.size(); first += kAtOnce) {
    std::vector<std::future<Outcome>> runs;
    for (size_t i = first; i < std::min(first + kAtOnce, cases.size()); ++i)
      runs.push_back(std::async(std::launch::async, [&, i] {
        return RunGame(cases[i], fs::path(VONDRAKE_RUNS) / ("bad-files-" + std::to_string(i)));
      }));
    for (auto& run : runs) outcomes.push_back(run.get());
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const Outcome& outcome = outcomes[i];
    if (c.file.starts_with("--")) {
      EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
      const std::string named = "bad-files-" + std::to_string(i) + (c.file == "--services" ? ".json" : ".script");
      EXPECT_NE(outcome.output.find(named), std::string::npos) << outcome.output;
    } else {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
      if (c.file != "services-log.jsonl") {
        EXPECT_TRUE(outcome.adsStarted) << outcome.output;
      }
      // The stand-ins' own stores are moved aside for a look and started without.
      if (c.file == "consent-choice.json" || c.file == "remote-config.json") {
        EXPECT_TRUE(outcome.keptAside);
      }
    }
  }
}

// What a killed write of an earlier run left in the data folder goes when the next run starts,
// whichever store it belonged to.
TEST(BadFilesRun, TemporariesOfKilledWritesGoAtTheNextStart) {
  const fs::path data = fs::path(VONDRAKE_RUNS) / "stale-temporaries";
  fs::remove_all(data);
  fs::create_directories(data);
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  std::vector<fs::path> stale;
  for (const char* store : {"consent-choice.json", "remote-config.json", "NorvuSDK_LocalStorage.dat"}) {
    stale.push_back(data / (std::string(store) + ".tmp-" + std::to_string(ended) + "-3"));
    writeText(stale.back(), "half a save");
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, stale.back().c_str(), anHourAgo, 0);
  }
  const std::string command = "\"" + std::string(VONDRAKE_GAME) + "\" --headless --frames 2 --data-dir \"" +
                              data.string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
}

}  // namespace
