// The preferences store: values of each kind survive a reopen exactly, damaged files are kept
// aside and replaced, and a failed save loses nothing.
#include "engine/storage/prefs_store.h"

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::log::Level;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Comparing bits tells -0.0 from 0.0 and lets a NaN equal itself, neither of which == on floats
// does.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class PrefsStoreTest : public ::testing::Test {
 protected:
  // The old store is destroyed first, which saves its changes and closes the file, so the new one
  // reads what is really on disk. The caller's pointer is null afterwards until the result is
  // assigned to it.
  std::unique_ptr<PrefsStore> reopen(std::unique_ptr<PrefsStore>& store) {
    store.reset();
    return PrefsStore::open(file_);
  }
  // Files in the folder whose name starts with "prefs.sqlite3.damaged-".
  std::vector<fs::path> damagedFiles() const {
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) result.push_back(entry.path());
    // A directory is listed in no fixed order; sorting lets two results be compared directly.
    std::sort(result.begin(), result.end());
    return result;
  }
  // A second connection to the same file, as another program would have.
  struct Other {
    explicit Other(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~Other() { sqlite3_close(db); }
    // Returns SQLite's result code, so a test can assert that a lock was really obtained.
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
  };

  engine::testing::TempFolder folder_;
  // Must stay below folder_, whose path it is built from.
  fs::path file_ = folder_.path() / "prefs.sqlite3";
};

TEST_F(PrefsStoreTest, EveryKindRoundTripsExactlyAcrossReopen) {
  // Values that a trip through decimal text or a double could change: a negative zero, the
  // smallest denormal, an infinity, and a NaN whose lower bits carry a pattern.
  const float floats[] = {0.1f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc01234u)};
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The length of 3 keeps the zero byte inside the text. The empty string must come back as a
  // stored value, not as a missing key.
  const std::string texts[] = {"", "Zoë's café ☕", std::string("a\0b", 3), std::string(100000, 'z')};
  // Keys that would break SQL built by hand.
  const auto key = [](const char* kind, size_t i) {
    return std::string(kind) + "'); DROP TABLE prefs; --" + std::to_string(i);
  };

  auto store = PrefsStore::open(file_);
  for (size_t i = 0; i < std::size(floats); ++i) store->setFloat(key("f", i), floats[i]);
  for (size_t i = 0; i < std::size(ints); ++i) store->setInt(key("i", i), ints[i]);
  for (size_t i = 0; i < std::size(texts); ++i) store->setString(key("s", i), texts[i]);
  ASSERT_TRUE(store->save());
  store = reopen(store);

  // The defaults 7 and "d" are not among the stored values, so a lost key cannot pass for a
  // correct one.
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(bits(store->getFloat(key("f", i), 7)), bits(floats[i])) << i;
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->getInt(key("i", i), 7), ints[i]) << i;
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store->getString(key("s", i), "d"), texts[i]) << i;
  EXPECT_FALSE(store->hasKey("never set"));
  EXPECT_EQ(store->getInt("never set", 42), 42);
}

TEST_F(PrefsStoreTest, KindIsPartOfTheValue) {
  auto store = PrefsStore::open(file_);
  store->setInt("volume", 3);
  // An int is not converted for a getter of another kind: the default comes back although the key
  // exists.
  EXPECT_EQ(store->getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->getString("volume", "none"), "none");
  EXPECT_TRUE(store->hasKey("volume"));

  // Setting another kind replaces the value, so one key never answers to both kinds.
  store->setString("volume", "loud");
  ASSERT_TRUE(store->save());
  store = reopen(store);
  EXPECT_EQ(store->getInt("volume", -1), -1);
  EXPECT_EQ(store->getString("volume"), "loud");
  store->setFloat("volume", 0.25f);
  store = reopen(store);  // the destructor saves
  EXPECT_EQ(store->getFloat("volume"), 0.25f);
  EXPECT_EQ(store->getString("volume", "none"), "none");
}

TEST_F(PrefsStoreTest, DeletesPersist) {
  auto store = PrefsStore::open(file_);
  for (const char* k : {"a", "b", "c"}) store->setInt(k, 1);
  ASSERT_TRUE(store->save());
  store->deleteKey("a");
  store->deleteKey("b");
  // The last action on a key decides: b must be written with 2, not removed by the earlier
  // deletion.
  store->setInt("b", 2);  // deleted then set again before the save
  store = reopen(store);
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_EQ(store->getInt("b"), 2);
  EXPECT_EQ(store->getInt("c"), 1);

  // Works in memory at once, before any save. What is set after it must survive, so the save has
  // to clear first and write "after" later.
  store->deleteAll();
  EXPECT_FALSE(store->hasKey("b"));
  store->setString("after", "x");
  store = reopen(store);
  EXPECT_FALSE(store->hasKey("b"));
  EXPECT_FALSE(store->hasKey("c"));
  EXPECT_EQ(store->getString("after"), "x");
}

TEST_F(PrefsStoreTest, SaveWithoutChangesTouchesNothing) {
  auto store = PrefsStore::open(file_);
  store->setInt("a", 1);
  ASSERT_TRUE(store->save());
  store->setInt("a", 1);  // the same value is no change
  Other other(file_);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);  // any write attempt would now fail
  engine::log::Capture capture;
  EXPECT_FALSE(store->hasUnsavedChanges());
  EXPECT_TRUE(store->save());
  // An empty log shows that save did not even try to write, since the exclusive lock would have
  // made that fail.
  EXPECT_EQ(capture.text(), "");
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& file) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& b : bytes) b = static_cast<char>(random());
         std::ofstream(file, std::ios::binary) << bytes;
       }},
      {"another program's database",
       [](const fs::path& file) {
         // A valid database with a foreign table, so opening without an SQLite error is not enough
         // to accept a file.
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"ours but from a newer schema",
       [](const fs::path& file) {
         {
           // The inner block destroys the store, which saves it and closes the file before a plain
           // connection changes the version.
           auto store = PrefsStore::open(file);
           store->setInt("a", 1);
         }
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder, so the damaged files counted below come from this
    // case alone.
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    c.damage(file_);
    // Read before the store is opened, because opening moves the file away.
    const std::string original = readWholeFile(file_).value();

    engine::log::Capture capture;
    auto store = PrefsStore::open(file_);
    // The replacement is a real file, not the fallback that lives in memory.
    ASSERT_FALSE(store->inMemoryOnly());
    // Matters for the newer schema, whose file does hold "a": nothing is carried over from a file
    // that was set aside.
    EXPECT_FALSE(store->hasKey("a"));
    const auto damaged = damagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(readWholeFile(damaged[0]), original);
    EXPECT_TRUE(capture.contains(file_.string() + " was damaged", Level::Error)) << capture.text();
    EXPECT_TRUE(capture.contains(damaged[0].string(), Level::Error));

    store->setInt("fresh", 5);
    store = reopen(store);
    EXPECT_EQ(store->getInt("fresh"), 5);
    // The list is unchanged, so the replacement opened normally and was not set aside in turn.
    EXPECT_EQ(damagedFiles(), damaged);
  }
}

TEST_F(PrefsStoreTest, OnlyARegularFileInsideTheFolderIsOpened) {
  for (const auto& intruder : engine::testing::intruders()) {
    SCOPED_TRACE(intruder.name);
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    intruder.place(file_, PrefsStore::kMaxFileBytes);
    // Taken without following links, so a link set aside must still be a link and not a copy of
    // what it points to.
    const fs::file_type type = fs::symlink_status(file_).type();

    engine::log::Capture capture;
    auto store = PrefsStore::open(file_);
    ASSERT_FALSE(store->inMemoryOnly());
    EXPECT_TRUE(capture.contains(file_.string() + " was damaged", Level::Error)) << capture.text();
    const auto damaged = damagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(fs::symlink_status(damaged[0]).type(), type);  // kept as it was
    // Opening must not create a file under this name, as SQLite would when following a link to a
    // file that does not exist.
    EXPECT_FALSE(fs::exists(folder_.path() / "elsewhere"));

    store->setInt("fresh", 5);
    store = reopen(store);
    EXPECT_EQ(store->getInt("fresh"), 5);
    // Again without following links: the new store has to be a regular file itself.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
  }
}

TEST_F(PrefsStoreTest, AFolderThatTakesNoFileIsReportedWithTheRealCause) {
  engine::testing::ReadOnlyFolder readOnly(folder_.path());
  // An error of 0 means that files can be created in spite of the restriction, so the condition
  // under test cannot be set up.
  if (readOnly.creationError() == 0) GTEST_SKIP() << "this file system lets every file be created here";
  engine::log::Capture capture;
  auto store = PrefsStore::open(file_);
  EXPECT_TRUE(store->inMemoryOnly());
  // The log must give the same system error that the fixture met when it tried to create a file.
  // "No such file" would hide the real cause.
  EXPECT_TRUE(capture.contains(std::strerror(readOnly.creationError()), Level::Error)) << capture.text();
  EXPECT_FALSE(capture.contains("No such file")) << capture.text();
}

TEST_F(PrefsStoreTest, UnusableFolderGivesAWorkingMemoryOnlyStore) {
  engine::log::Capture capture;
  // The parent folder does not exist, so neither the database nor a replacement for it can be
  // created.
  const fs::path file = folder_.path() / "missing" / "prefs.sqlite3";
  auto store = PrefsStore::open(file);
  EXPECT_TRUE(store->inMemoryOnly());
  EXPECT_TRUE(capture.contains(file.string(), Level::Error));
  store->setString("name", "Ada");
  EXPECT_EQ(store->getString("name"), "Ada");
  // save reports that nothing reached the disk, but the values stay readable for as long as the
  // store lives.
  EXPECT_FALSE(store->save());
  EXPECT_EQ(store->getString("name"), "Ada");
}

// Each cause really stops SQLite from writing, also when the tests run as root.
TEST_F(PrefsStoreTest, FailedSaveKeepsChangesAndALaterSaveWritesThemAll) {
  struct Case {
    const char* name;
    // Returning the undo step lets the loop treat all causes alike: block, save, unblock.
    std::function<std::function<void()>(const fs::path&)> block;  // returns what lifts the block
  };
  const Case cases[] = {
      {"journal path taken by a folder",
       [](const fs::path& file) -> std::function<void()> {
         fs::path journal = file;
         journal += "-journal";
         // SQLite keeps its rollback journal beside the database under this name. A folder there
         // prevents the journal from being created, and so the write.
         fs::create_directory(journal);
         return [journal] { fs::remove(journal); };
       }},
      {"another program holds the write lock",
       [](const fs::path& file) -> std::function<void()> {
         // Shared with the returned function, which keeps the connection and its lock alive until
         // the block is lifted.
         auto other = std::make_shared<Other>(file);
         // Takes the write lock straight away, without waiting for a first write statement.
         other->exec("BEGIN IMMEDIATE");
         return [other] { other->exec("ROLLBACK"); };
       }},
      {"disk full",
       [](const fs::path&) -> std::function<void()> {
         // in_place starts the limit here. Resetting the optional ends it at a chosen moment,
         // without waiting for the last owner to go away.
         auto limit = std::make_shared<std::optional<engine::testing::NoFileGrowth>>(std::in_place);
         return [limit] { limit->reset(); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    auto store = PrefsStore::open(file_);
    store->setInt("kept", 1);
    store->setInt("deleted", 1);
    ASSERT_TRUE(store->save());
    // The changes cover a deletion, a new key, and a key that changes from int to string, so the
    // later save has to repeat each sort.
    store->deleteKey("deleted");
    store->setFloat("new", 1.5f);
    store->setString("kept", "changed");

    std::function<void()> unblock = c.block(file_);
    engine::log::Capture capture;
    // The result is kept in a variable so that the block is lifted before any check runs.
    const bool saved = store->save();
    unblock();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(capture.contains("cannot save preferences to " + file_.string(), Level::Error)) << capture.text();
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->getString("kept"), "changed");
    EXPECT_EQ(store->getFloat("new"), 1.5f);

    // Nothing is set again before this save, so it can succeed only with the changes kept from the
    // failed one.
    ASSERT_TRUE(store->save()) << capture.text();
    store = reopen(store);
    EXPECT_EQ(store->getString("kept"), "changed");
    EXPECT_EQ(store->getFloat("new"), 1.5f);
    EXPECT_FALSE(store->hasKey("deleted"));
  }
}

// A process killed during saves leaves one whole save, never a mix of two (as a save that is not
// one transaction would) and never a file that has to be moved aside.
TEST_F(PrefsStoreTest, KilledWriterLeavesAConsistentFile) {
  constexpr int kKeys = 200;
  // The child uses this pipe to tell the parent that its first save has finished.
  int firstSaveDone[2];
  ASSERT_EQ(::pipe(firstSaveDone), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Opened after the fork, since an SQLite connection must not be carried from one process into
    // another.
    auto store = PrefsStore::open(file_);
    // The loop has no exit, so the child never gets back into the test framework; it ends by being
    // killed.
    for (int generation = 1;; ++generation) {
      for (int k = 0; k < kKeys; ++k) store->setInt("k" + std::to_string(k), generation);
      store->save();
      // Sent after the first save only. The odd cast silences the warning about an unused result.
      if (generation == 1) (void)!::write(firstSaveDone[1], "x", 1);
    }
  }
  char byte;
  ASSERT_EQ(::read(firstSaveDone[0], &byte, 1), 1);  // so there is a save to keep on a slow machine too
  // Gives the child time for further saves, so the kill can fall at any point within one.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(firstSaveDone[0]);
  ::close(firstSaveDone[1]);

  engine::log::Capture capture;
  auto store = PrefsStore::open(file_);
  // Opening may have to roll back a half-written save, which SQLite does from its journal. That is
  // normal and must not be logged as damage.
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(damagedFiles().empty());
  // Each save writes one number to all 200 keys, so k0 tells which save survived and the others
  // must match it. If k0 is 12, a key with 11 or 13 would show a mixed save, and -1 a missing key.
  const int generation = store->getInt("k0", -1);
  EXPECT_GT(generation, 0);
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(store->getInt("k" + std::to_string(k), -1), generation) << k;
}

}  // namespace
}  // namespace engine
