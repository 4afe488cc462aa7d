// The atomic writer must replace content whole or not at all, and never leave temporaries around.
#include "engine/storage/atomic_file.h"

#include "tests/engine/storage/storage_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::NoFileGrowth;
using engine::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so the next line can already read it. Existing content is replaced.
void writePlain(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(AtomicFile, ReplacesContentWholeAndLeavesNoTemporary) {
  TempFolder folder;
  const fs::path file = folder.path() / "save.json";
  // The explicit length 8 keeps the text after the NUL, where a plain literal would stop at 4
  // characters. Each entry overwrites the one before, so going from 8 bytes to none also shows
  // that no old tail remains.
  const std::string contents[] = {"first", std::string("with\0nul", 8), "", std::string(300 * 1024, 'x')};
  for (const std::string& content : contents) {
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, content, &error)) << error;
    EXPECT_EQ(readWholeFile(file), content);
    EXPECT_THAT(folder.names(), ElementsAre("save.json"));
  }
}

TEST(AtomicFile, FailedWriteKeepsOldContentAndRemovesTemporary) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& folder)> arrange;  // returns the target to write
    bool noGrowth = false;
    const char* osError;
  };
  const Case cases[] = {
      {"disk full while writing",
       [](const fs::path& f) {
         // There must be old content to lose: it is read back after the failed write. The expected
         // text is the system's message for EFBIG, the error that NoFileGrowth brings about.
         writePlain(f / "save.json", "old");
         return f / "save.json";
       },
       true, "File too large"},
      {"target is a folder",
       [](const fs::path& f) {
         // The folder is given content, so it cannot simply be swapped for a file as an empty one
         // might be.
         fs::create_directories(f / "save.json" / "inside");
         return f / "save.json";
       },
       false, "directory"},
      {"folder missing", [](const fs::path& f) { return f / "gone" / "save.json"; }, false, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path target = c.arrange(folder.path());
    // Taken after arrange, so that what the case itself put there is not mistaken for a leftover.
    // With the folder missing, this list is empty.
    const auto before = folder.names();

    std::string error;
    bool written = true;
    {
      // The limit starts only after arrange, which has to write the old file, and ends with this
      // block, before the checks below. It is optional because the other cases must fail for their
      // own reason and not for lack of space.
      std::optional<NoFileGrowth> limit;
      if (c.noGrowth) limit.emplace();
      written = writeFileAtomically(target, "new content", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_THAT(error, HasSubstr(target.string()));
    EXPECT_THAT(error, HasSubstr(c.osError));
    EXPECT_EQ(folder.names(), before);
    // Holds just for the disk full case; in the others the target is a folder or does not exist.
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(readWholeFile(target), "old");
    }
  }
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  std::string error;
  // Preset to a value other than the expected one, here and before the second read, so the check
  // passes only if the call really sets it.
  ReadFailure failure = ReadFailure::Io;
  EXPECT_EQ(readWholeFile(folder.path() / "absent", &error, &failure), std::nullopt);
  EXPECT_EQ(failure, ReadFailure::Missing);
  EXPECT_THAT(error, HasSubstr((folder.path() / "absent").string()));

  failure = ReadFailure::Missing;
  // A folder exists but has no bytes to read, so it must be reported as Io and not as Missing.
  EXPECT_EQ(readWholeFile(folder.path(), &error, &failure), std::nullopt);
  EXPECT_EQ(failure, ReadFailure::Io);
  EXPECT_THAT(error, HasSubstr("directory"));
}

// A file the player names may be a link or a pipe, but no more than the cap is read of it.
TEST(AtomicFile, AWholeFileReadStopsAtItsCap) {
  TempFolder folder;
  const fs::path endless = folder.path() / "script";
  // The device never reaches an end, so only the cap can stop this read. The link is followed
  // here, while readDataFile below refuses the same kind of link.
  fs::create_symlink("/dev/zero", endless);
  std::string error;
  ReadFailure failure = ReadFailure::Io;
  // 1 << 20 is 1048576, the number looked for in the message.
  EXPECT_EQ(readWholeFile(endless, &error, &failure, 1 << 20), std::nullopt);
  EXPECT_EQ(failure, ReadFailure::TooLarge);
  EXPECT_THAT(error, HasSubstr("1048576 byte cap"));
  writePlain(folder.path() / "short", std::string(1024, 'x'));
  // A file of exactly the cap's size is still read whole: the cap is the largest size allowed.
  EXPECT_EQ(readWholeFile(folder.path() / "short", nullptr, nullptr, 1024), std::string(1024, 'x'));
}

TEST(AtomicFile, DataFilesAreReadOnlyWhenRegularAndWithinTheCap) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  for (const auto& intruder : engine::testing::intruders()) {
    SCOPED_TRACE(intruder.name);
    // The cap given here matches the one passed to readDataFile, so the oversized intruder is 1025
    // bytes, one too many. The file of 1024 bytes written after the loop must pass.
    intruder.place(file, 1024);
    std::string error;
    ReadFailure failure = ReadFailure::Missing;
    EXPECT_EQ(readDataFile(file, 1024, &error, &failure), std::nullopt);
    // The intruders fail for different reasons, so either answer will do, but neither Missing nor
    // Io: a dangling link must not look like an absent file.
    EXPECT_TRUE(failure == ReadFailure::NotAFile || failure == ReadFailure::TooLarge);
    EXPECT_THAT(error, HasSubstr(file.string()));
    // symlink_status looks at the link itself. Following it would make the dangling link seem not
    // to exist.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));  // left where it is
    // The next intruder takes the same path, and neither a FIFO nor a link can be created over an
    // existing name. For a link this removes the link, not its target.
    fs::remove(file);
  }
  writePlain(file, std::string(1024, 'x'));
  EXPECT_EQ(readDataFile(file, 1024), std::string(1024, 'x'));
  std::string error;
  ReadFailure failure = ReadFailure::Io;
  EXPECT_EQ(readDataFile(folder.path() / "absent", 1024, &error, &failure), std::nullopt);
  EXPECT_EQ(failure, ReadFailure::Missing);
}

// Only files named as the writer names its temporaries, older than this process and of a writer
// that is gone, are removed, whichever file they were written for.
TEST(AtomicFile, StaleTemporariesOfEndedWritersAreRemoved) {
  TempFolder folder;
  const std::string ended = std::to_string(engine::testing::endedProcessId());
  const std::string mine = std::to_string(::getpid());
  // Writes a file and then sets its access and modification times to age before now, in that order
  // because writing would renew them. A negative age gives a time in the future.
  const auto place = [&](const std::string& name, std::chrono::seconds age) {
    writePlain(folder.path() / name, "partial");
    const auto when = std::chrono::system_clock::now() - age;
    const timespec times[2] = {{std::chrono::system_clock::to_time_t(when), 0},
                               {std::chrono::system_clock::to_time_t(when), 0}};
    ::utimensat(AT_FDCWD, (folder.path() / name).c_str(), times, 0);
  };
  const std::chrono::hours old(1);
  place("store.dat", old);
  place("store.dat.tmp-" + ended + "-0", old);                          // removed
  place("store.dat.tmp-" + ended + "-17", old);                         // removed
  place("other.dat.tmp-" + ended + "-0", old);                          // removed: any file's
  place("store.dat.tmp-" + mine + "-3", old);                           // this process's own
  place("store.dat.tmp-1-0", old);                                      // a writer still running
  place("store.dat.tmp-" + ended + "-1", std::chrono::seconds(-3600));  // changed after this process started
  // This name and the two after it each miss the pattern in one way: no number after the process
  // id, something following that number, and no file name in front.
  place("store.dat.tmp-" + ended, old);
  place("store.dat.tmp-" + ended + "-0.bak", old);
  place(".tmp-" + ended + "-0", old);
  // The name fits and the target is an hour old, so judging the link by what it points to would
  // get it removed. It must stay.
  fs::create_symlink(folder.path() / "store.dat", folder.path() / ("store.dat.tmp-" + ended + "-2"));
  const std::vector<std::string> kept{".tmp-" + ended + "-0",
                                      "store.dat",
                                      "store.dat.tmp-" + ended,
                                      "store.dat.tmp-" + ended + "-0.bak",
                                      "store.dat.tmp-" + ended + "-1",
                                      "store.dat.tmp-" + ended + "-2",
                                      "store.dat.tmp-1-0",
                                      "store.dat.tmp-" + mine + "-3"};

  // Eleven entries were placed, three go and the eight in kept remain.
  EXPECT_EQ(removeStaleTemporaries(folder.path()), 3);
  // Compared without order, because where the names sort depends on the digits of the process ids.
  EXPECT_THAT(folder.names(), ::testing::UnorderedElementsAreArray(kept));
}

TEST(AtomicFile, MoveAsideKeepsEveryDamagedCopyUnderItsOwnName) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.sqlite3";
  std::string first;
  std::string second;
  writePlain(file, "one");
  ASSERT_TRUE(moveAside(file, &first));
  writePlain(file, "two");
  // Both moves can fall within the same second, where the time in the name would be equal. The
  // optional number at the end of the pattern below is what then keeps the second copy from
  // replacing the first.
  ASSERT_TRUE(moveAside(file, &second));

  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(first, second);
  EXPECT_EQ(readWholeFile(first), "one");
  EXPECT_EQ(readWholeFile(second), "two");
  for (const std::string& moved : {first, second})
    EXPECT_THAT(fs::path(moved).filename().string(),
                ::testing::MatchesRegex(R"(prefs\.sqlite3\.damaged-[0-9]{8}T[0-9]{6}(-[0-9]+)?)"));

  std::string error;
  // The second move left nothing at this path, so a third has to fail and name the file. The new
  // name is not asked for here, hence the null.
  EXPECT_FALSE(moveAside(file, nullptr, &error));
  EXPECT_THAT(error, HasSubstr(file.string()));
}

}  // namespace
}  // namespace engine
