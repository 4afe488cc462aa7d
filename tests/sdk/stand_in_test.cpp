// The stand-ins' shared ground: settings that fail loudly and name the field, answers that never
// come inside the call, the call record in memory and on disk, scripted reachability.
#include "sdk/stand_in.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/main_thread.h"
#include "sdk/local_reachability.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace {

// One field for each kind of value that readProbeSettings asks for: a flag, seconds, a choice, a
// nested delivery and a whole number.
struct ProbeSettings {
  bool enabled = true;
  double latency = 0.5;
  std::string status = "ready";
  sdk::Delivery answer;
  int retries = 0;
};

// Each call names a key and, apart from the delivery, the value to use when the key is missing. A
// key that is not asked for here counts as a mistake: "enabeld" is reported as an unknown field.
// Reading "answer" as a nested section is what gives its errors the longer path, such as
// probe.answer.delivery.
ProbeSettings readProbeSettings(const sdk::SettingsSection& s) {
  ProbeSettings p;
  p.enabled = s.flag("enabled", true);
  p.latency = s.seconds("latency", 0.5);
  p.status = s.choice("status", {"ready", "busy"}, "ready");
  p.answer = s.section("answer").delivery();
  p.retries = s.integer("retries", 0);
  return p;
}

// Being at namespace scope, the reader exists before any test runs, so a "probe" section is
// accepted while the misspelt "prob" is refused. Calling it returns the values of the settings now
// loaded.
const sdk::SettingsReader<ProbeSettings> probeSettings("probe", &readProbeSettings);

class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::ServiceSettings::reset();
    sdk::ServiceLog::clear();
    engine::MainThread::clear();
  }
  // The empty path stops the record from being appended to a file. Doing it here covers a test
  // that a failed ASSERT ended before its own closing call.
  void TearDown() override {
    sdk::ServiceSettings::reset();
    sdk::ServiceLog::appendTo({});
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(1.f / 60);
  }
  engine::Engine engine;
};

TEST_F(StandIn, SettingsReadTheirSectionAndDefaultWithoutOne) {
  EXPECT_TRUE(probeSettings().enabled);
  EXPECT_EQ(probeSettings().answer.mode, sdk::Delivery::Mode::Once);
  sdk::ServiceSettings::loadText(
      R"({"probe": {"enabled": false, "latency": 2, "status": "busy", "retries": 3,
                    "answer": {"delay": 1.5, "delivery": "twice"}},
          "network": {"online": false}})",
      "s.json");
  EXPECT_FALSE(probeSettings().enabled);
  EXPECT_EQ(probeSettings().latency, 2);
  EXPECT_EQ(probeSettings().status, "busy");
  EXPECT_EQ(probeSettings().retries, 3);
  EXPECT_EQ(probeSettings().answer.delaySeconds, 1.5);
  EXPECT_EQ(probeSettings().answer.mode, sdk::Delivery::Mode::Twice);
  // A load replaces the earlier settings instead of merging with them, so an empty object brings
  // every default back.
  sdk::ServiceSettings::loadText("{}", "empty.json");
  EXPECT_TRUE(probeSettings().enabled);
  EXPECT_EQ(probeSettings().answer.delaySeconds, 0.2);
}

TEST_F(StandIn, ABadFileNamesTheFileAndTheFieldAndChangesNothing) {
  sdk::ServiceSettings::loadText(R"({"probe": {"retries": 7}})", "good.json");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"{", "bad.json: not valid JSON"},
      {R"({"probe": {"latency": 5e7766}})", "bad.json: not valid JSON"},  // no double holds it
      {"[1]", "bad.json: expected one JSON object"},
      {R"({"prob": {}})", "bad.json: prob: no service reads this section"},
      {R"({"probe": 3})", "bad.json: probe: expected an object"},
      {R"({"probe": {"enabled": "yes"}})", "bad.json: probe.enabled: expected true or false"},
      {R"({"probe": {"latency": -1}})", "bad.json: probe.latency: expected a number of seconds"},
      {R"({"probe": {"retries": 1.5}})", "bad.json: probe.retries: expected a whole number"},
      {R"({"probe": {"status": "asleep"}})", "bad.json: probe.status: expected one of \"ready\", \"busy\""},
      {R"({"probe": {"answer": {"delivery": "sometimes"}}})", "bad.json: probe.answer.delivery: expected one of"},
      {R"({"probe": {"enabeld": false}})", "bad.json: probe.enabeld: unknown field"},
      {R"({"probe": {"answer": {"dealy": 1}}})", "bad.json: probe.answer.dealy: unknown field"},
      {R"({"network": {"changes": [{"at": 1}, 4]}})", "bad.json: network.changes[1]: expected an object"},
      // Deep enough to overflow the stack of every recursive walk over the value.
      {R"({"remote_config": {"values": {"rule": )" + std::string(50000, '[') + std::string(50000, ']') + "}}}",
       "bad.json: nested deeper than 64 levels"},
      {R"({"remote_config": {"values": 7}})", "bad.json: remote_config.values: the remote values are not one JSON"},
      // A bad later section must not leave an earlier one applied.
      {R"({"probe": {"retries": 1}, "network": {"online": 0}})", "bad.json: network.online"},
  };
  for (const auto& [text, message] : cases) {
    try {
      sdk::ServiceSettings::loadText(text, "bad.json");
      ADD_FAILURE() << text << " was accepted";
    } catch (const sdk::SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << " -> " << e.what();
    }
    EXPECT_EQ(probeSettings().retries, 7) << text;
  }
  engine::testing::TempFolder folder;
  EXPECT_THROW(sdk::ServiceSettings::load(folder.path() / "missing.json"), sdk::SettingsError);
}

// A settings file is read only when it is a regular file within the cap: nothing put in its place
// stalls the start or fills the memory.
TEST_F(StandIn, OnlyARegularSettingsFileWithinTheCapIsRead) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "services.json";
  for (const auto& intruder : engine::testing::intruders()) {
    SCOPED_TRACE(intruder.name);
    intruder.place(file, sdk::ServiceSettings::kMaxFileBytes);
    try {
      sdk::ServiceSettings::load(file);
      ADD_FAILURE() << "read";
    } catch (const sdk::SettingsError& e) {
      EXPECT_TRUE(std::string_view(e.what()).starts_with(file.string() + ": cannot read the services settings"))
          << e.what();
    }
    std::filesystem::remove(file);
  }
}

TEST_F(StandIn, AnswersComeOnALaterFrameAsTheSettingsSay) {
  struct Case {
    sdk::Delivery how;
    int framesToFirst;  // the frame after the call that ran the answer first
    int totalRuns;
    bool onWorker;
  };
  // A first frame of -1 means that no frame is expected to run the answer. For the worker case it
  // is not compared at all, since the thread keeps its own time.
  const std::vector<Case> cases{
      {{0, sdk::Delivery::Mode::Once}, 1, 1, false},
      // Reaching the timers, 0.1 s of frames, then through the queue.
      {{0.1, sdk::Delivery::Mode::Once}, 8, 1, false},
      {{0.1, sdk::Delivery::Mode::Twice}, 8, 2, false},
      {{0.1, sdk::Delivery::Mode::Never}, -1, 0, false},
      {{0, sdk::Delivery::Mode::Worker}, -1, 1, true},
  };
  const auto mainThread = std::this_thread::get_id();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Atomic because the worker case writes them from another thread while this one reads them.
    std::atomic<int> runs{0};
    std::atomic<bool> otherThread{false};
    int firstFrame = -1;
    sdk::deliver(c.how, "probe", "answer", {{"case", i}}, [&] {
      // Stored before runs is raised, so once this thread sees a run, otherThread already holds
      // that run's result.
      otherThread = std::this_thread::get_id() != mainThread;
      ++runs;
    });
    // A worker may already be running it; that it is not this thread is checked below.
    if (!c.onWorker) {
      EXPECT_EQ(runs, 0) << "case " << i << " ran inside the call";
    }
    // Twenty frames, a third of a second, go well past the eighth. That leaves room for the second
    // run of "twice" to show, and for an answer that should never come to give itself away.
    for (int frame = 1; frame <= 20; ++frame) {
      frames(1);
      if (firstFrame < 0 && runs > 0) firstFrame = frame;
    }
    if (c.onWorker)
      for (int wait = 0; wait < 200 && runs == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    else
      EXPECT_EQ(firstFrame, c.framesToFirst) << "case " << i;
    EXPECT_EQ(runs, c.totalRuns) << "case " << i;
    EXPECT_EQ(otherThread, c.onWorker) << "case " << i;
  }
  // Each answer is recorded as it runs; the withheld one says so.
  std::vector<std::string> kinds;
  // The index passed to deliver as "case" comes back in the recorded arguments, which ties each
  // entry to its row in the table.
  for (const auto& e : sdk::ServiceLog::events()) kinds.push_back(e.kind + " " + e.arguments["case"].dump());
  EXPECT_EQ(kinds, (std::vector<std::string>{"callback 0", "callback 1", "callback 2", "callback 2", "withheld 3",
                                             "callback 4"}));
  EXPECT_TRUE(sdk::ServiceLog::events().back().onWorker);
}

TEST_F(StandIn, TheRecordGoesToAJsonLinesFileWithSecretsHidden) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "services-log.jsonl";
  ASSERT_TRUE(engine::writeFileAtomically(file, "{\"earlier\": \"run\"}\n"));
  sdk::ServiceLog::appendTo(file);
  // Three frames move the clock to 3/60 = 0.05 s, so the time checked below cannot pass by being
  // left at zero.
  frames(3);
  // A secret is recorded by its length alone: the nine characters of "abcdef123" become "present,
  // length 9".
  sdk::ServiceLog::call("attribution", "init", {{"devKey", sdk::secret("abcdef123")}, {"debug", false}});
  sdk::ServiceLog::callback("attribution", "conversion", {{"id", sdk::secret("")}});
  // Closes the file, so the call that follows reaches memory and not the disk.
  sdk::ServiceLog::appendTo({});
  sdk::ServiceLog::call("attribution", "after the file closed");

  const auto text = engine::readWholeFile(file);
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  std::vector<nlohmann::json> parsed;
  // Parsing throws on a broken line, so this also proves that every line is a complete JSON value
  // by itself.
  for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(parsed.size(), 3u);  // appended after the earlier run's line
  EXPECT_EQ(parsed[1]["service"], "attribution");
  EXPECT_EQ(parsed[1]["kind"], "call");
  EXPECT_EQ(parsed[1]["operation"], "init");
  EXPECT_EQ(parsed[1]["arguments"]["devKey"], "present, length 9");
  EXPECT_NEAR(parsed[1]["time"].get<double>(), 3.0 / 60, 1e-3);
  EXPECT_EQ(parsed[2]["kind"], "callback");
  EXPECT_EQ(parsed[2]["arguments"]["id"], "absent");
  EXPECT_EQ(text->find("abcdef123"), std::string::npos);
  // The same number as the lines in the file, but not the same entries: memory lacks the earlier
  // run's line and has the call made after the file was closed.
  EXPECT_EQ(sdk::ServiceLog::events().size(), 3u);  // memory keeps everything
}

// An entry made on a worker is stamped with the frames' clock when it is made, not with the time of
// the main thread's last entry.
TEST_F(StandIn, AnEntryMadeOnAWorkerCarriesItsOwnTime) {
  frames(3);
  sdk::ServiceLog::call("probe", "on main");
  frames(120);
  std::thread([] { sdk::ServiceLog::callback("probe", "on a worker"); }).join();
  const auto events = sdk::ServiceLog::events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0].time, 3.0 / 60, 1e-6);
  EXPECT_TRUE(events[1].onWorker);
  EXPECT_GE(events[1].time, 123.0 / 60 - 1e-6);
  EXPECT_LE(events[1].time, 124.0 / 60 + 1e-6);
}

// Memory holds the newest entries only; the file has every one.
TEST_F(StandIn, TheRecordInMemoryIsBoundedAndTheFileHasEverything) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "services-log.jsonl";
  sdk::ServiceLog::appendTo(file);
  const size_t total = sdk::ServiceLog::kEventsInMemory + 100;
  for (size_t i = 0; i < total; ++i) sdk::ServiceLog::call("probe", "tick", {{"n", i}});
  sdk::ServiceLog::appendTo({});
  const auto events = sdk::ServiceLog::events();
  ASSERT_EQ(events.size(), sdk::ServiceLog::kEventsInMemory);
  EXPECT_EQ(events.front().arguments["n"], 100);
  EXPECT_EQ(events.back().arguments["n"], total - 1);
  const auto text = engine::readWholeFile(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(static_cast<size_t>(std::count(text->begin(), text->end(), '\n')), total);
}

// A full disk loses lines of the file: said on standard error at once (the engine's log is off
// for most of a run), and counted in the file as soon as lines can be written again.
TEST_F(StandIn, LinesTheDiskRefusedAreSaidAndCounted) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "services-log.jsonl";
  sdk::ServiceLog::appendTo(file);
  sdk::ServiceLog::call("probe", "before");
  // Standard error into a pipe: a file would not grow either.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int savedStderr = ::dup(2);
  ::dup2(pipeEnds[1], 2);
  {
    engine::testing::NoFileGrowth fullDisk;
    for (int i = 0; i < 3; ++i) sdk::ServiceLog::call("probe", "lost");
  }
  ::dup2(savedStderr, 2);
  ::close(savedStderr);
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  sdk::ServiceLog::call("probe", "after");
  sdk::ServiceLog::appendTo({});
  EXPECT_NE(said.find("services log: cannot write " + file.string()), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line for the whole stretch: " << said;

  const auto text = engine::readWholeFile(file);
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  std::vector<std::string> operations;
  for (std::string line; std::getline(lines, line);) {
    const auto json = nlohmann::json::parse(line);
    operations.push_back(json["operation"].get<std::string>() +
                         (json["operation"] == "lines_lost" ? " " + json["arguments"]["count"].dump() : ""));
  }
  EXPECT_EQ(operations, (std::vector<std::string>{"before", "lines_lost 3", "after"}));
}

TEST_F(StandIn, TheRecordIsNeverWrittenThroughALinkOrIntoAFifo) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "services-log.jsonl";
  for (const auto& intruder : engine::testing::intruders()) {
    if (std::string_view(intruder.name) == "a file over the cap") continue;  // appending has no cap
    SCOPED_TRACE(intruder.name);
    intruder.place(file, 0);
    // Must be in place before appendTo, so that an error logged while opening the file is captured
    // too.
    engine::log::Capture capture;
    sdk::ServiceLog::appendTo(file);  // returns: a FIFO is not waited on
    sdk::ServiceLog::call("attribution", "init");
    sdk::ServiceLog::appendTo({});
    // Refusing the file is not silent: an error naming the path has to be logged, while the calls
    // themselves carry on.
    EXPECT_TRUE(capture.contains("cannot append to " + file.string(), engine::log::Level::Error)) << capture.text();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
    // Clears the path for the next intruder. For a symbolic link this removes the link itself and
    // not what it points to.
    std::filesystem::remove(file);
  }
  EXPECT_FALSE(sdk::ServiceLog::events().empty());  // memory keeps everything
}

TEST_F(StandIn, ReachabilityFollowsTheScriptedChangesAndIsRecordedWhenItChanges) {
  sdk::ServiceSettings::loadText(
      R"({"network": {"online": false, "changes": [{"at": 0.5, "online": false}, {"at": 0.25, "online": true}]}})",
      "net.json");
  std::vector<bool> answers;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 10 == 0) answers.push_back(sdk::LocalReachability::instance().isReachable());
    frames(1);
  }
  // 0 s offline, 1/6 s offline, 1/3 s online (the change at 0.25), 1/2 s offline again.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
  int changes = 0;
  for (const auto& e : sdk::ServiceLog::events()) changes += e.service == "network";
  EXPECT_EQ(changes, 3);
}

}  // namespace
