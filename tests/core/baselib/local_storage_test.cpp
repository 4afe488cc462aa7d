// Local storage: the preferences facade's stored forms, and the file-backed store's round trips,
// batching of saves, recovery from damaged or unreadable files, retries after failed saves, and a
// file that survives a process killed while saving.
#include "core/baselib/BaseLibConfig.h"
#include "core/baselib/LocalStorageFormat.h"
#include "core/baselib/LocalStorageUtils.h"
#include "core/baselib/PathUtils.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "tests/core/baselib/kill_harness.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Apple is 3 rather than 0, so a value read back cannot be confused with a zero-initialised one.
enum class Fruit : int32_t { Apple = 3, Pear = 4 };
// 5'000'000'000 does not fit in 32 bits, so this value comes back right only if the store keeps
// the full 64-bit width.
enum class Wide : int64_t { Far = 5'000'000'000 };

// The least a type needs here to go through SetObject and GetObject: "hello" is stored as
// "note:hello", and reading drops the five-character prefix. Text without the prefix gives nullopt
// instead of a half-read note.
struct Note {
  std::string text;
  std::string Serialize() const { return "note:" + text; }
  static std::optional<Note> Deserialize(std::string_view bytes) {
    if (!bytes.starts_with("note:")) return std::nullopt;
    return Note{std::string(bytes.substr(5))};
  }
};

class LocalStore : public ::testing::Test {
 protected:
  // The data folder is set before anything else, because the store's file and the preferences
  // database both live in it.
  LocalStore() {
    engine.setDataFolder(folder.path());
    engine.setPrefs(engine::PrefsStore::open(folder.path() / "prefs.sqlite3"));
  }
  ~LocalStore() override {
    // Everything on disk, so the store's saver has nothing left to write into this folder.
    if (started) LocalStorageUtils::Custom::Save();
    // The configuration is shared by the whole process, so default settings go back in before the
    // next test runs.
    BaseLibConfig::Initialize(std::make_shared<BaseLibConfig>());
  }
  // Starts the store with a save period of asyncInterval x 5 ms.
  void start(int32_t asyncInterval = 10) {
    // Tells the destructor that there is a store to flush; tests that only use the preferences
    // facade leave it false.
    started = true;
    auto settings = std::make_shared<BaseLibConfig>();
    settings->asyncInterval = asyncInterval;
    // The settings go in before Init so that the store starts with this period: the default 10
    // gives 50 ms, 100 gives 500 ms. Calling start() again within a test stands for the next run,
    // which reads the file afresh.
    BaseLibConfig::Initialize(settings);
    LocalStorageUtils::Init();
  }
  fs::path file() const { return folder.path() / LocalStorageUtils::Custom::SaveName; }
  // Polls every 2 ms, because the background saver works on its own thread and its moment of
  // writing is not known.
  static bool eventually(const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return condition();
  }
  // Decodes the file itself, past the store's memory. Both a missing file and one that does not
  // decode give nullopt, so callers test the result before looking into the map.
  std::optional<LocalStorageMap> onDisk() const {
    const auto bytes = engine::readWholeFile(file());
    if (!bytes) return std::nullopt;
    return LocalStorageFormat::Decode(*bytes).map;
  }
  std::vector<std::string> damagedCopies() const {
    std::vector<std::string> found;
    for (const std::string& name : folder.names()) {
      if (name.starts_with(std::string(LocalStorageUtils::Custom::SaveName) + ".damaged-")) found.push_back(name);
    }
    return found;
  }

  // Declared before the engine and therefore destroyed after it: the engine, which was given the
  // open preferences database, goes before the folder does.
  engine::testing::TempFolder folder;
  engine::Engine engine;
  bool started = false;
};

// Writes through one accessor and reads through another, which pins down the stored form and not
// just the round trip.
TEST_F(LocalStore, BuildInStoredForms) {
  using BuildIn = LocalStorageUtils::BuildIn;
  BuildIn::SetBool("flag", true);
  EXPECT_EQ(BuildIn::GetInt("flag"), 1);
  BuildIn::SetInt("flag", 2);
  // Only the missing key falls back to the default. The stored 2 exists but is not 1, so it reads
  // as false even though the default is true.
  EXPECT_FALSE(BuildIn::GetBool("flag", true));
  EXPECT_TRUE(BuildIn::GetBool("missing", true));

  BuildIn::SetEnum("fruit", Fruit::Apple);
  EXPECT_EQ(BuildIn::GetInt("fruit"), 3);
  EXPECT_EQ(BuildIn::GetEnum("fruit", Fruit::Pear), Fruit::Apple);
  EXPECT_EQ(BuildIn::GetEnum("missing", Fruit::Pear), Fruit::Pear);

  BuildIn::SetDateTime("day", DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Local));
  // The text is the count of 100 ns ticks since year 1: 739251 days of 864000000000 ticks each.
  // The kind is not part of it, so a Local date comes back Unspecified below.
  EXPECT_EQ(BuildIn::GetString("day"), "638712864000000000");
  const DateTime read = BuildIn::GetDateTime("day", DateTime::minValue());
  EXPECT_EQ(read, DateTime(2025, 1, 1));
  EXPECT_EQ(read.kind(), DateTimeKind::Unspecified);
  const DateTime fallback(2000, 1, 1);
  // Each text must give the fallback, not a partly parsed date: letters, a negative count, the
  // first tick past the end of year 9999, a trailing space and no text.
  for (const char* text : {"abc", "-5", "3155378976000000000", "12 ", ""}) {
    BuildIn::SetString("day", text);
    EXPECT_EQ(BuildIn::GetDateTime("day", fallback), fallback) << text;
  }
  EXPECT_EQ(BuildIn::GetDateTime("missing", fallback), fallback);
}

TEST_F(LocalStore, FirstStartGivesDefaultsAndWritesNothingUntilASet) {
  start();
  EXPECT_EQ(LocalStorageUtils::PersistentDataPath(), folder.path().string());
  EXPECT_EQ(PathUtils::GetPersistentDataFullPath("a/b.txt"), (folder.path() / "a/b.txt").string());
  EXPECT_EQ(PathUtils::GetPersistentDataFullPath("/abs/c.txt"), "/abs/c.txt");
  EXPECT_FALSE(LocalStorageUtils::Custom::HasKey("coins"));
  EXPECT_EQ(LocalStorageUtils::Custom::GetInt("coins", 7), 7);
  // Three save periods of 50 ms pass without a change, and a read that returned a default must not
  // count as one.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(fs::exists(file()));
  LocalStorageUtils::Custom::SetInt("coins", 9);
  EXPECT_TRUE(eventually([&] { return fs::exists(file()); }));
}

TEST_F(LocalStore, EveryKindComesBackWithItsKindAtTheNextStart) {
  start();
  using Custom = LocalStorageUtils::Custom;
  Custom::SetInt("int", -12);
  Custom::SetFloat("float", 1.5f);
  Custom::SetDouble("double", 2.25);
  // The explicit length of 7 keeps the zero byte and the x after it; without it the string would
  // end at the zero.
  Custom::SetString("string", std::string("caf\xc3\xa9\0x", 7));
  Custom::SetBool("bool", true);
  Custom::SetDateTime("local", DateTime(2025, 6, 1, 8, 30, 0, DateTimeKind::Local));
  Custom::SetDateTime("utc", DateTime(2025, 6, 1, 8, 30, 0, DateTimeKind::Utc));
  Custom::SetEnum("fruit", Fruit::Apple);
  Custom::SetEnum("wide", Wide::Far);
  Custom::SetObject("note", Note{"hello"});
  Custom::SetInt("gone", 1);
  Custom::DeleteKey("gone");
  // Eleven sets less the deleted key leave 10 entries. Waiting for that count keeps the second
  // start from reading a save made partway through the sets.
  ASSERT_TRUE(eventually([&] { return onDisk() && onDisk()->size() == 10; }));

  start();  // the next start reads the file
  EXPECT_EQ(Custom::GetInt("int"), -12);
  EXPECT_EQ(Custom::GetFloat("float"), 1.5f);
  EXPECT_EQ(Custom::GetDouble("double"), 2.25);
  EXPECT_EQ(Custom::GetString("string"), std::string("caf\xc3\xa9\0x", 7));
  EXPECT_TRUE(Custom::GetBool("bool"));
  EXPECT_EQ(Custom::GetDateTime("local", DateTime()), DateTime(2025, 6, 1, 8, 30, 0));
  // Unlike the preferences facade, this store keeps the date's kind.
  EXPECT_EQ(Custom::GetDateTime("local", DateTime()).kind(), DateTimeKind::Local);
  EXPECT_EQ(Custom::GetDateTime("utc", DateTime()).kind(), DateTimeKind::Utc);
  EXPECT_EQ(Custom::GetEnum("fruit", Fruit::Pear), Fruit::Apple);
  EXPECT_EQ(Custom::GetInt("fruit"), 3);  // an int-based enumeration also reads as an int
  EXPECT_EQ(Custom::GetEnum("wide", Wide{}), Wide::Far);
  EXPECT_EQ(Custom::GetObject("note", Note{}).text, "hello");
  EXPECT_FALSE(Custom::HasKey("gone"));

  // Asking for another kind is the caller's error, reported as a failed conversion.
  EXPECT_THROW(Custom::GetString("int"), LocalStorageUtils::ConversionError);
  // A double is not narrowed to a float, and below a 64-bit enumeration is not cut down to an int;
  // both are refused.
  EXPECT_THROW(Custom::GetFloat("double"), LocalStorageUtils::ConversionError);
  EXPECT_THROW(Custom::GetInt("wide"), LocalStorageUtils::ConversionError);
  EXPECT_THROW(Custom::GetObject("string", Note{}), LocalStorageUtils::ConversionError);
  EXPECT_EQ(Custom::GetInt("int"), -12);  // the store is unchanged by that
}

TEST_F(LocalStore, SetsWithinOnePeriodShareOneSave) {
  start(100);                                                   // 500 ms
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // past the first check
  LocalStorageUtils::Custom::SetInt("a", 1);
  LocalStorageUtils::Custom::SetInt("b", 2);
  std::set<ino_t> versions;  // every save replaces the file, so each has its own inode
  // Watching for 1300 ms covers more than two periods of 500 ms, so a needless second save would
  // show up as a second inode.
  const auto end = Clock::now() + std::chrono::milliseconds(1300);
  while (Clock::now() < end) {
    struct stat info {};
    if (::stat(file().c_str(), &info) == 0) versions.insert(info.st_ino);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  EXPECT_EQ(versions.size(), 1u);
  ASSERT_TRUE(onDisk());
  EXPECT_EQ(onDisk()->size(), 2u);
}

TEST_F(LocalStore, DeletingAMissingKeyStillCountsAsAChange) {
  start();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  LocalStorageUtils::Custom::DeleteKey("never-set");
  EXPECT_TRUE(eventually([&] { return onDisk().has_value(); }));
  // An empty map is a valid saved file, unlike the file of zero bytes that the damaged cases treat
  // as bad content.
  EXPECT_TRUE(onDisk()->empty());
}

TEST_F(LocalStore, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  std::string valid = LocalStorageFormat::Encode({{"coins", int32_t{5}}, {"name", std::string("ada")}});
  std::string newer = valid;
  // The byte at offset 4 holds the layout number. All else stays valid, so the number alone must
  // get the file refused.
  newer[4] = 2;  // layout 2
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"truncated", valid.substr(0, valid.size() - 3)},
               {"random", std::string("\x93\x11\xfe\x00garbage\x7f", 12)},
               {"newer layout", newer}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::writeFileAtomically(file(), c.bytes));
    // Made anew for each case and before start(), so it holds the messages of this load and none
    // from the case before.
    engine::log::Capture capture;
    start();
    EXPECT_FALSE(LocalStorageUtils::Custom::HasKey("coins")) << c.name;
    EXPECT_TRUE(capture.contains("holds bad content", engine::log::Level::Error)) << c.name;
    EXPECT_FALSE(fs::exists(file())) << c.name;
    // Flushes the store so that the saver has no pending change to write over the next case's
    // bytes.
    LocalStorageUtils::Custom::Save();
  }
  // One copy for each case: a later damaged file must not replace an earlier copy, even when they
  // come in quick succession.
  EXPECT_EQ(damagedCopies().size(), 4u);

  LocalStorageUtils::Custom::SetInt("coins", 6);
  ASSERT_TRUE(eventually([&] { return onDisk() && onDisk()->count("coins") == 1; }));
}

TEST_F(LocalStore, AnUnreadableFileIsToldApartFromBadContent) {
  fs::create_directory(file());  // exists, but reading it fails
  engine::log::Capture capture;
  start();
  EXPECT_TRUE(capture.contains("could not be read (I/O error", engine::log::Level::Error));
  EXPECT_FALSE(capture.contains("holds bad content"));
  // Even a folder standing at the path is moved aside, which leaves the name free for the next
  // save.
  EXPECT_EQ(damagedCopies().size(), 1u);
  EXPECT_FALSE(LocalStorageUtils::Custom::HasKey("anything"));
}

TEST_F(LocalStore, OnlyARegularFileWithinTheCapIsRead) {
  for (const auto& intruder : engine::testing::intruders()) {
    SCOPED_TRACE(intruder.name);
    intruder.place(file(), LocalStorageUtils::Custom::MaxFileBytes);
    // Taken before start() moves the entry away, and without following links, so a link is
    // recorded as a link and not as its target.
    const fs::file_type type = fs::symlink_status(file()).type();
    engine::log::Capture capture;
    start();  // returns: nothing at the path is waited on or read without end
    EXPECT_FALSE(LocalStorageUtils::Custom::HasKey("coins"));
    EXPECT_TRUE(capture.contains("Local storage file " + file().string() + " was not taken", engine::log::Level::Error))
        << capture.text();
    const auto damaged = damagedCopies();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(fs::symlink_status(folder.path() / damaged[0]).type(), type);  // kept as it was

    LocalStorageUtils::Custom::SetInt("coins", 3);
    ASSERT_TRUE(LocalStorageUtils::Custom::Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));
    // Clears the copy and the new save, so the next intruder finds the path free and the count of
    // damaged copies is one again.
    fs::remove(folder.path() / damaged[0]);
    fs::remove(file());
  }
}

TEST_F(LocalStore, AStoreOverTheCapIsNotSavedAndTheLastSaveStays) {
  // A period of 500 s keeps the background saver out of the way, so the results belong to the
  // explicit Save calls.
  start(100000);
  LocalStorageUtils::Custom::SetInt("coins", 4);
  ASSERT_TRUE(LocalStorageUtils::Custom::Save());
  // The text alone is as long as the cap, so with its key and the other entry the encoded store
  // must exceed it.
  LocalStorageUtils::Custom::SetString("huge", std::string(LocalStorageUtils::Custom::MaxFileBytes, 'x'));
  engine::log::Capture capture;
  EXPECT_FALSE(LocalStorageUtils::Custom::Save());
  EXPECT_TRUE(capture.contains("over the cap", engine::log::Level::Error)) << capture.text();
  ASSERT_TRUE(onDisk());
  EXPECT_EQ(onDisk()->size(), 1u);
  // Brings the store back under the cap before the destructor saves it once more.
  LocalStorageUtils::Custom::DeleteKey("huge");
}

// A value set just before the player leaves is on disk, although the saver's period has not passed.
TEST_F(LocalStore, PauseAndQuitSaveWhatTheSaverHasNotYet) {
  start(100000);                                               // a period of 500 s
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // past the saver's first check
  LocalStorageUtils::Custom::SetInt("coins", 7);
  engine.setApplicationPaused(true);
  // Read at once, without polling: the save has to be finished when setApplicationPaused returns,
  // as it has to be when quit returns below.
  ASSERT_TRUE(onDisk());
  EXPECT_EQ(std::get<int32_t>(onDisk()->at("coins")), 7);
  engine.setApplicationPaused(false);
  LocalStorageUtils::Custom::SetInt("coins", 8);
  engine.quit();
  EXPECT_EQ(std::get<int32_t>(onDisk()->at("coins")), 8);
}

TEST_F(LocalStore, TemporariesOfSavesCutOffInAnEarlierRunGoAtStart) {
  // Carries the id of a process that has already ended, so no running save can own this temporary.
  const fs::path stale = folder.path() / (std::string(LocalStorageUtils::Custom::SaveName) + ".tmp-" +
                                          std::to_string(engine::testing::endedProcessId()) + "-4");
  std::ofstream(stale) << "half a save";
  // Sets both the access and the modification time an hour back, so the file is old as well as
  // ownerless.
  const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, stale.c_str(), anHourAgo, 0);
  // The constructor set the folder before the stale file existed, so it is set again now that
  // there is something to find.
  engine.setDataFolder(folder.path());  // as the next run sets it
  start();
  EXPECT_FALSE(fs::exists(stale));
}

TEST_F(LocalStore, AFailedSaveIsRetriedEveryPeriodUntilItWorks) {
  start();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // This also makes the failure easy to undo: the folder is empty, so a plain remove clears the
  // way later.
  fs::create_directory(file());  // the file cannot be replaced while a folder stands there
  engine::log::Capture capture;
  LocalStorageUtils::Custom::SetString("name", "ada");
  EXPECT_TRUE(eventually([&] { return capture.contains("Local storage could not be saved"); }));
  // A failed save must not cost the value in memory.
  EXPECT_EQ(LocalStorageUtils::Custom::GetString("name"), "ada");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // several failing periods, one error line
  fs::remove(file());
  // Nothing is set after the folder is gone, so this file can only come from the change that was
  // still waiting to be saved.
  ASSERT_TRUE(eventually([&] { return onDisk().has_value(); }));
  EXPECT_EQ(std::get<std::string>(onDisk()->at("name")), "ada");
}

TEST_F(LocalStore, AProcessKilledWhileSavingLeavesAFileThatLoads) {
  start();
  LocalStorageUtils::Custom::SetInt("seed", 1);
  // A complete file exists before the first child starts, so even a child killed before finishing
  // a single save must leave something that loads.
  ASSERT_TRUE(LocalStorageUtils::Custom::Save());
  for (int delayMs : {15, 40, 90}) {
    // The child inherits the store's map, seed included, but fork copies only the calling thread.
    // The background saver does not run there, so the child calls Save itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves a large map over and over until it is killed; never returns into the test.
      const std::string filler(300, 'x');
      for (int round = 0;; ++round) {
        // 400 values of just over 300 bytes make more than 120 KB per save, which gives the kill
        // time to land inside one.
        for (int k = 0; k < 400; ++k)
          LocalStorageUtils::Custom::SetString("k" + std::to_string(k), filler + std::to_string(round));
        LocalStorageUtils::Custom::Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the signal ended the child; had it exited by itself, the round would prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto bytes = engine::readWholeFile(file());
    ASSERT_TRUE(bytes) << "after " << delayMs << " ms";
    const auto decoded = LocalStorageFormat::Decode(*bytes);
    EXPECT_TRUE(decoded.map) << decoded.problem << " after " << delayMs << " ms";
  }
  engine::log::Capture capture;
  start();
  EXPECT_TRUE(LocalStorageUtils::Custom::HasKey("seed"));
  // The last start must load without any complaint about the file, not merely recover from it.
  EXPECT_FALSE(capture.contains("Local storage file"));
}

// Hundreds of processes killed at random moments of saving: each next start finds every save
// that completed, whole, and removes the temporaries the killed saves left.
TEST_F(LocalStore, HundredsOfKillsMidSaveLoseNothingAndLeaveNoTemporaries) {
  // 300 rounds with a blob of 256 KiB, each killed up to 20 ms after its load was checked; the
  // fixed seed 13 repeats the same sequence of delays. A start may find a newer generation than
  // the last one confirmed, since the kill can fall between a save and its message: after "saved
  // 41", finding 42 is fine and 40 is a loss.
  const kill_harness::Report report =
      kill_harness::run(LOCAL_STORAGE_WRITER, folder.path(), LocalStorageUtils::Custom::SaveName, 300, 256 * 1024,
                        std::chrono::milliseconds(20), 13);
  // The harness stops at its first problem, so this text explains the counts below when they fall
  // short.
  EXPECT_EQ(report.problem, "");
  EXPECT_EQ(report.kills, 300);
  EXPECT_GT(report.confirmedSaves, 0);
  EXPECT_GT(report.killedMidSave, 0);  // the kills did land inside saves
  // Counted after a final start that only loads, so the temporaries of the last kill had their
  // chance to be removed.
  EXPECT_EQ(report.leftoverTemporaries, 0);
  EXPECT_TRUE(damagedCopies().empty());
  std::printf("%d kills, %d of them mid-save, %d completed saves seen\n", report.kills, report.killedMidSave,
              report.confirmedSaves);
}

}  // namespace
