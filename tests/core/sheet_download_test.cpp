// Downloading a level sheet from a loopback spreadsheet service: what each kind of answer gives,
// what reaches the wire and the log, and the level numbers GetTypeLevel gathers.
#include "core/CSVOnlineReader.h"
#include "core/DeploymentSettings.h"
#include "core/GetTypeLevel.h"
#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/main_thread.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Table = CSVOnlineReader::Table;

// Looks like a document id: long, and holding characters an address must not carry as they are.
constexpr const char* kDocumentId = "1Zx9-Levels/Sheet Id+Secret";
// There is no line end after the last row on purpose: it would add a third row with an empty Boom,
// as the quoted sheet below shows for its name column.
constexpr const char* kLevelSheet = "Boom,CageLevel,Sleep Level,Egg Level,LockStandLevel\r\n1,2,3,4,5\r\n6,7,8,9,10";

// A real HTTP server runs on a thread of its own, while the test thread plays the main thread and
// drains its queue. The download's address comes from the deployment settings, so pointing that
// one entry at the server is enough to redirect it.
class SheetDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::clear();
    // The gid picks the answer.
    server_.Get(R"(/spreadsheets/d/.*/export)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(targetsMutex_);  // the server answers on threads of its own
        // The target is kept as it came over the wire, still encoded, which is what the encoding
        // check needs; httplib decodes the parameters it hands out.
        targets_.push_back(req.target);
      }
      const std::string gid = req.get_param_value("gid");
      if (gid == "1") {
        res.set_content(kLevelSheet, "text/csv");
      } else if (gid == "2") {
        res.set_content("name,note\n\"Cage, hard\",\"say \"\"hi\"\" twice\"\n", "text/csv");
      } else if (gid == "3") {
        res.status = 404;
        // The body would read as a table with one row, so an empty result proves that the status
        // is checked before the text is used.
        res.set_content("Boom\n404 page", "text/html");
      } else if (gid == "4") {
        // The answer is held back for up to 3 s, well past the 0.5 s the client allows, unless
        // TearDown releases it earlier.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!release_ && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        res.set_content(kLevelSheet, "text/csv");
      } else if (gid == "5") {
        // The header line adds five bytes to a body that already fills the cap.
        res.set_content("Boom\n" + std::string(CSVOnlineReader::kMaxSheetBytes, '1'), "text/csv");
      } else if (gid == "6") {
        res.set_redirect("/exported/levels.csv");
      }
    });
    server_.Get("/exported/levels.csv",
                [](const httplib::Request&, httplib::Response& res) { res.set_content(kLevelSheet, "text/csv"); });
    // Binding comes before the thread starts, because the root address needs the port the system
    // picked.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The wait that follows keeps the test, and the stop in TearDown, from running ahead of the
    // server's loop.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    UseRoot("http://127.0.0.1:" + std::to_string(port_) + "/");
    // These options are shared by all downloads, so TearDown has to put them back.
    CSVOnlineReader::DownloadOptions.totalTimeoutSeconds = 0.5;
  }
  void TearDown() override {
    // The order matters: the release frees a handler still holding its answer, stop ends the
    // listening loop, and join waits for the thread. Destroying a thread that was not joined would
    // terminate the program.
    release_ = true;
    server_.stop();
    thread_.join();
    // Only the body cap is named; every other option, the shortened timeout included, returns to
    // its default.
    CSVOnlineReader::DownloadOptions = {.maxBodyBytes = CSVOnlineReader::kMaxSheetBytes};
    // Loading an absent file empties the entries, so the address of the stopped server does not
    // stay behind for other tests.
    DeploymentSettings::Load(folder_.path() / "none.json");
    engine::MainThread::clear();
  }
  void UseRoot(const std::string& root) {
    // The doubled braces make a JSON object with one entry, and dump takes care of quoting the
    // address.
    const nlohmann::json entries{{CSVOnlineReader::kRootAddressEntry, root}};
    ASSERT_TRUE(engine::writeFileAtomically(folder_.path() / "deployment.json", entries.dump()));
    DeploymentSettings::Load(folder_.path() / "deployment.json");
  }
  // Drains like the frame loop until the task ends.
  static sdk::Task<Table> Await(sdk::Task<Table> task) {
    // Longer than both the client's 0.5 s and the server's 3 s, so a download that hangs fails the
    // test instead of blocking it.
    const auto deadline = std::chrono::steady_clock::now() + 4s;
    while (!task.isCompleted() && std::chrono::steady_clock::now() < deadline) {
      // The outcome is delivered through the main thread's queue; without draining it the task
      // would not complete.
      engine::MainThread::drain();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(task.isCompleted()) << "the download never ended";
    return task;
  }

  engine::testing::TempFolder folder_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> release_{false};
  // Returns a copy made under the lock, so the caller can look at it while the server goes on
  // adding.
  std::vector<std::string> targets() {
    std::lock_guard lock(targetsMutex_);
    return targets_;
  }
  std::mutex targetsMutex_;
  std::vector<std::string> targets_;
};

// An empty errorPart marks a case that must succeed. Searching for an empty text finds it at
// position 0, so the error check below holds for those cases too. A failed task is compared as an
// empty table.
TEST_F(SheetDownload, OnlyASuccessfulReplyIsReadAsATable) {
  struct Case {
    const char* name;
    int32_t gid;
    Table rows;
    std::string errorPart;
  };
  const Table levels{
      {{"Boom", "1"}, {"CageLevel", "2"}, {"Sleep Level", "3"}, {"Egg Level", "4"}, {"LockStandLevel", "5"}},
      {{"Boom", "6"}, {"CageLevel", "7"}, {"Sleep Level", "8"}, {"Egg Level", "9"}, {"LockStandLevel", "10"}}};
  const Case cases[] = {
      {"success", 1, levels, ""},
      {"quoted fields", 2, {{{"name", "Cage, hard"}, {"note", "say \"hi\" twice"}}, {{"name", ""}}}, ""},
      {"an error page", 3, {}, "HTTP 404"},
      {"a server that never answers in time", 4, {}, "timed out"},
      {"a body over the cap", 5, {}, "byte cap"},
      {"a redirect to the export", 6, levels, ""},
  };
  for (const Case& c : cases) {
    engine::log::Capture log;
    const sdk::Task<Table> read = Await(CSVOnlineReader::ReadGSheet(kDocumentId, c.gid));
    EXPECT_EQ(read.isCompletedSuccessfully(), c.errorPart.empty()) << c.name;
    EXPECT_EQ(read.result().value_or(Table{}), c.rows) << c.name;
    EXPECT_NE(read.error().find(c.errorPart), std::string::npos) << c.name << ": " << read.error();
    EXPECT_EQ(log.contains("Could not read sheet gid " + std::to_string(c.gid), engine::log::Level::Error),
              !c.errorPart.empty())
        << c.name;
    EXPECT_TRUE(log.contains("Load:\nhttp://127.0.0.1:" + std::to_string(port_) + "/spreadsheets/d/")) << c.name;
    EXPECT_TRUE(log.contains("present, length " + std::to_string(std::string(kDocumentId).size()))) << c.name;
    // "Secret" is a stretch of the id that encoding leaves unchanged, so this finds the id in the
    // log whether it was written plain or encoded.
    EXPECT_EQ(log.text().find("Secret"), std::string::npos) << c.name << ":\n" << log.text();
  }
  // The id and gid travel encoded, so the id cannot change the address they go into.
  ASSERT_FALSE(targets().empty());
  // Left as they are, the slash would add a path segment and the plus could be read as a space;
  // they travel as %2F and %2B, and the space as %20.
  EXPECT_EQ(targets().front(),
            "/spreadsheets/d/1Zx9-Levels%2FSheet%20Id%2BSecret/export?format=csv&id=1Zx9-Levels%2FSheet%20Id%2BSecret"
            "&gid=1");
}

// The three roots are an unset one, plain http to another host, and a scheme other than http.
// Plain http is accepted for the loopback address, which the other tests rely on. The refusal
// comes before any request is sent, as the empty target list shows.
TEST_F(SheetDownload, TheRootAddressMustBeSetAndSafe) {
  for (const char* root : {"", "http://sheets.example.com", "ftp://127.0.0.1"}) {
    UseRoot(root);
    engine::log::Capture log;
    sdk::Task<Table> read = CSVOnlineReader::ReadGSheet(kDocumentId, 1);
    EXPECT_FALSE(read.isCompleted()) << root << ": the failure comes on a later frame";
    read = Await(read);
    EXPECT_TRUE(read.isFaulted()) << root;
    EXPECT_TRUE(log.contains(CSVOnlineReader::kRootAddressEntry, engine::log::Level::Error)) << root;
    EXPECT_EQ(log.text().find("Secret"), std::string::npos) << root;
  }
  EXPECT_TRUE(targets().empty());
}

// LoadData empties lsScanLevels at once and fills it when the sheet arrives, whereas lsLevelType
// keeps growing from load to load.
TEST_F(SheetDownload, GetTypeLevelGathersEachLoadOnce) {
  game_testing::GameEngine game(folder_.path());
  auto& levels = game.engine.createObject("Levels").addComponent<GetTypeLevel>();
  levels.sheetID = 1;
  // Since the list is empty right after LoadData, its first rows signal an arrival. The count of
  // rounds keeps a lost download from looping forever.
  auto loadAndWait = [&](const char* documentId) {
    levels.LoadData(documentId);
    EXPECT_TRUE(levels.lsScanLevels.empty());
    for (int i = 0; i < 400 && levels.lsScanLevels.empty(); ++i) {
      game.frames(1);
      std::this_thread::sleep_for(1ms);
    }
  };
  loadAndWait(kDocumentId);
  ASSERT_EQ(levels.lsScanLevels.size(), 2u);
  EXPECT_EQ(levels.lsScanLevels[1].LockStandLevel, 10);
  EXPECT_EQ(levels.lsLevelType.boomLevel, (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(levels.lsLevelType.eggLevel, (std::vector<int32_t>{4, 9}));

  // A second load adds to the lists; two loads in flight add each sheet once.
  loadAndWait(kDocumentId);
  EXPECT_EQ(levels.lsLevelType.cageLevel, (std::vector<int32_t>{2, 7, 2, 7}));
  // loadAndWait may return after the first of the two sheets, hence the second loop. Two earlier
  // loads left four sleep levels and these add two each, making eight. lsScanLevels holds only one
  // sheet's two rows.
  levels.LoadData(kDocumentId);
  loadAndWait(kDocumentId);
  game.frames(1);
  for (int i = 0; i < 400 && levels.lsLevelType.sleepLevel.size() < 8; ++i) {
    game.frames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(levels.lsLevelType.sleepLevel, (std::vector<int32_t>{3, 8, 3, 8, 3, 8, 3, 8}));
  EXPECT_EQ(levels.lsScanLevels.size(), 2u);

  // A failed download gives no rows and adds nothing.
  levels.sheetID = 3;
  levels.LoadData(kDocumentId);
  // No rows will come, so the wait is for the outcome to reach the main thread's queue; the frames
  // after it then deliver it. The eight gathered levels stay as they were.
  for (int i = 0; i < 400 && engine::MainThread::pendingCount() == 0; ++i) std::this_thread::sleep_for(1ms);
  game.frames(2);
  EXPECT_TRUE(levels.lsScanLevels.empty());
  EXPECT_EQ(levels.lsLevelType.lockStandLevel.size(), 8u);
}

}  // namespace
