// Force update: the country lookup against a loopback geo-IP server, the update rule for each kind
// of build and country, the stored last-shown date, and the update box's store link.
#include "core/BoxController.h"
#include "core/Config.h"
#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "core/StoredDateTime.h"
#include "engine/input/screen.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/main_thread.h"
#include "sdk/stand_in.h"
#include "services/ForceUpdateBox.h"
#include "services/ForceUpdateController.h"
#include "services/RemoteConfigController.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A real HTTP server listens on the loopback address in its own thread, with one route for each
// kind of reply, and the settings point the controller's lookup at it. Handlers run on the
// server's threads while the test runs frames on the main one, so `release_` is atomic. `keySeen_`
// is written before the reply is sent and read after the country from that reply has arrived.
// Tests read the outcome from the static `country` and from the service log.
class GeoIpLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::clear();
    sdk::ServiceLog::clear();
    server_.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
      // An absent parameter is kept as an empty string, so the test sees exactly what reached the
      // server.
      keySeen_ = req.has_param("key") ? req.get_param_value("key") : "";
      res.set_content(R"({"ip": "203.0.113.9", "country": "VN", "city": "Hanoi"})", "application/json");
    });
    server_.Get("/no-country", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ip": "203.0.113.9"})", "application/json");
    });
    server_.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
      // The closing brace is left out: the country can be seen in the text, but the text is not
      // valid JSON.
      res.set_content(R"({"country": "VN")", "application/json");
    });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      // The body is a good answer, so the status alone has to make the lookup fail.
      res.status = 500;
      res.set_content(R"({"country": "VN"})", "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the reply far beyond the 0.5 s time-out that lookUp() sets. The 3 s limit is shorter
      // than the 4 s lookUp() waits, so a lookup that ignored its time-out would come back with
      // "VN" and fail on the country.
      const auto deadline = std::chrono::steady_clock::now() + 3s;
      while (!release_ && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
      res.set_content(R"({"country": "VN"})", "application/json");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // Well-formed JSON with 102,400 characters of padding, so only its size can get it refused.
      res.set_content(R"({"country": "VN", "padding": ")" + std::string(100 * 1024, 'x') + "\"}", "application/json");
    });
    // The system picks a free port, so test runs side by side do not collide. Binding before the
    // thread starts means that url() already knows the port.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    // Set before stopping: the client has given up on "/slow" by then, but its handler may still
    // be sleeping, and the join below would wait for it.
    release_ = true;
    server_.stop();
    // A std::thread that is destroyed while still joinable ends the program, so the join cannot be
    // left out.
    thread_.join();
    sdk::ServiceSettings::reset();
    engine::MainThread::clear();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // One lookup through the controller, frames run until it answers; the country afterwards.
  std::string lookUp(game_testing::GameEngine& game, const std::string& path) {
    // Going through the JSON library quotes the address correctly whatever the path holds.
    sdk::ServiceSettings::loadText(nlohmann::json{{"geo_ip", {{"url", url(path)}, {"timeout", 0.5}}}}.dump(),
                                   "geo.json");
    // Each call adds another controller to the same engine; `country` is static, so they share it.
    auto& controller = game.engine.createObject("ForceUpdate").addComponent<ForceUpdateController>();
    // A marker that no route returns, which tells a country left alone from one that was set or
    // emptied.
    ForceUpdateController::country = "before";
    controller.GetCountryByIP();
    const size_t answersBefore = Answers();
    const auto deadline = std::chrono::steady_clock::now() + 4s;
    // Waits on the logged callbacks and not on `country`, because a failed lookup changes nothing
    // there and its end would go unnoticed.
    while (Answers() == answersBefore && std::chrono::steady_clock::now() < deadline) {
      game.frames(1);
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_GT(Answers(), answersBefore) << path << ": no answer";
    return ForceUpdateController::country;
  }
  // Counts over the whole log, which is cleared only in SetUp. With several lookups in one test
  // the total keeps growing, so callers compare it with an earlier count.
  static size_t Answers() {
    size_t n = 0;
    for (const auto& e : sdk::ServiceLog::events()) n += e.service == "geo_ip" && e.kind == "callback";
    return n;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> release_{false};
  std::string keySeen_;
};

TEST_F(GeoIpLookup, OnlyAReadableCountrySetsIt) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/ok", "VN"},
      {"/no-country", "before"},  // a failed lookup leaves the country as it was
      {"/malformed", "before"},
      {"/error", "before"},
      {"/slow", "before"},  // the 0.5 s time-out of the settings
      {"/big", "before"},   // over the reply cap
  };
  for (const auto& [path, country] : cases) {
    EXPECT_EQ(lookUp(game, path), country) << path;
    // The lookup's own callback is expected to be the newest event. It carries an "error" argument
    // exactly when the country stayed at "before".
    const auto last = sdk::ServiceLog::events().back();
    EXPECT_EQ(last.arguments.contains("error"), country == "before") << path << " " << last.arguments.dump();
  }
}

TEST_F(GeoIpLookup, TheKeyComesFromTheDeploymentAndStaysOutOfTheRecord) {
  engine::testing::TempFolder folder;
  // The key holds characters with a meaning in a query string: a bare ampersand would end the
  // value and a bare plus sign is commonly read as a space. The server gets the same text back
  // only if the key was escaped.
  ASSERT_TRUE(
      engine::writeFileAtomically(folder.path() / "deployment.json", R"({"GEO_IP_KEY": "k3y/with+odd&chars"})"));
  DeploymentSettings::Load(folder.path() / "deployment.json");
  game_testing::GameEngine game(folder.path());
  sdk::ServiceSettings::loadText(nlohmann::json{{"geo_ip", {{"url", url("/ok")}, {"key_parameter", "key"}}}}.dump(),
                                 "geo.json");
  auto& controller = game.engine.createObject("ForceUpdate").addComponent<ForceUpdateController>();
  controller.Init();
  // Checked before any frame runs: Init() has emptied the static country, whatever an earlier test
  // left in it, so the loop below can wait for it to fill.
  EXPECT_EQ(ForceUpdateController::country, "");
  for (int i = 0; i < 400 && ForceUpdateController::country.empty(); ++i) {
    game.frames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(ForceUpdateController::country, "VN");
  EXPECT_EQ(keySeen_, "k3y/with+odd&chars");
  // Searches for the first letters of the key only. Escaping leaves letters and digits as they
  // are, so an escaped copy in the log would be found too.
  for (const auto& e : sdk::ServiceLog::events()) EXPECT_EQ(e.arguments.dump().find("k3y"), std::string::npos);
  // Loading a path with no file drops the key again, so that later tests in the process do not
  // start with it.
  DeploymentSettings::Load(folder.path() / "none.json");
}

// The whole way: the start-up fetches the rule, the hub's check looks the country up and, once it
// is known, opens the forced box, once.
TEST_F(GeoIpLookup, InitHomeChecksOnceTheCountryIsKnown) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  // A target one above the running build makes the rule a forced one, and "VN" is the country that
  // the "/ok" route returns.
  const nlohmann::json rule = {
      {"isOn", true}, {"target_version_and", Config::versionCode + 1}, {"countrys", {"US", "VN"}}};
  sdk::ServiceSettings::loadText(nlohmann::json{{"geo_ip", {{"url", url("/ok")}}},
                                                {"remote_config", {{"values", {{"force_update_config", rule}}}}}}
                                     .dump(),
                                 "geo.json");
  // The handle is static; a box left by an earlier test would end the wait below at once.
  ForceUpdateBox::instance = {};
  game.RunStartHookIfAlreadyUsed();
  game.engine.start("Loading");
  std::optional<ForceUpdateConfig> fetched;
  // The condition does the work: GetJsonConfig fills `fetched` and returns true once the rule is
  // active. Until then each pass runs a frame and gives the background work a millisecond.
  for (int i = 0;
       i < 600 && !RemoteConfigController::GetJsonConfig(ForceUpdateController::FORCE_UPDATE_CONFIG, fetched); ++i) {
    game.frames(1);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(fetched) << "the start-up never activated the rule";
  ASSERT_TRUE(GameController::Instance && GameController::Instance->forceUpdate);
  ForceUpdateController& check = *GameController::Instance->forceUpdate;
  // Emptied after the start-up, so that the check has to wait for a country instead of using one
  // found earlier.
  ForceUpdateController::country = "";
  check.InitHome();
  for (int i = 0; i < 400 && !ForceUpdateBox::instance; ++i) {
    game.frames(1);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(ForceUpdateBox::instance);
  EXPECT_EQ(ForceUpdateController::country, "VN");
  // A hidden "no thanks" button is what sets the forced box apart from the optional one.
  EXPECT_FALSE(ForceUpdateBox::instance->noThanksBtn->gameObject().activeSelf());
  // Leaves time for a second opening, which would make the stack larger than one.
  game.frames(30);
  EXPECT_EQ(BoxController::Current().Stack().size(), 1u);  // the check ran once
  sdk::ServiceSettings::reset();
}

// Plain HTTP passes only for this machine, while HTTPS passes for another host. The last refused
// address is a host name that merely begins with the loopback digits, so comparing prefixes would
// not be enough, and the FTP one shows that a local host does not excuse another scheme.
TEST(GeoIpSettings, OnlyHttpsLeavesThisMachine) {
  for (const char* address : {"http://geo.example.com/", "ftp://127.0.0.1/", "http://127.0.0.1.example.com/"})
    EXPECT_THROW(sdk::ServiceSettings::loadText(nlohmann::json{{"geo_ip", {{"url", address}}}}.dump(), "geo.json"),
                 sdk::SettingsError)
        << address;
  for (const char* address : {"https://geo.example.com/", "http://127.0.0.1:8080/", "http://localhost/"})
    EXPECT_NO_THROW(sdk::ServiceSettings::loadText(nlohmann::json{{"geo_ip", {{"url", address}}}}.dump(), "geo.json"))
        << address;
  // There is no fixture to clean up here, and the last accepted address would otherwise stay
  // loaded for later tests.
  sdk::ServiceSettings::reset();
}

// These tests call ApplyRule directly and need no network: the country is set by hand, the clock
// stands still until a test moves it, and links go into `opened` instead of a browser. The outcome
// is read back through shown().
class ForceUpdateRule : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceUpdateController::country = "VN";
    ForceUpdateBox::instance = {};
    engine::Screen::setUrlOpener([this](const std::string& link) {
      opened.push_back(link);
      return true;
    });
  }
  // The opener holds a pointer to this fixture, so it has to be taken out before the fixture is
  // destroyed.
  void TearDown() override { engine::Screen::setUrlOpener(nullptr); }
  // The box on screen after applying the rule: "forced", "optional" or "none".
  std::string shown() {
    // The handle can outlast a closed box, so a missing box and an inactive one both count as
    // "none".
    ForceUpdateBox* box = ForceUpdateBox::instance.get();
    if (!box || !box->gameObject().activeSelf()) return "none";
    return box->noThanksBtn->gameObject().activeSelf() ? "optional" : "forced";
  }
  // Closes by the path of the player's own refusal; without a box it does nothing.
  void closeBox() {
    if (ForceUpdateBox* box = ForceUpdateBox::instance.get()) box->NoThanks();
  }
  engine::testing::TempFolder folder;
  // Declared before `game`, so the engine is created and destroyed under the pinned clock.
  game_testing::PinnedClock clock{engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local)};
  game_testing::GameEngine game{folder.path()};
  std::vector<std::string> opened;
};

TEST_F(ForceUpdateRule, BuildsAndCountriesDecideWhichBoxShows) {
  constexpr int32_t build = Config::versionCode;
  struct Case {
    const char* name;
    ForceUpdateConfig rule;
    const char* box;
  };
  // The country is "VN" throughout. A build below the target is forced, even when it is also below
  // the minimum; one below the minimum alone gets the optional box. Equal versions show nothing,
  // since the build has to be strictly lower. "ALL" matches every country, an empty list matches
  // none, and "vn" does not match "VN" because case counts.
  const std::vector<Case> cases{
      {"forced everywhere", {.isOn = true, .target_version_and = build + 1, .countrys = {"ALL"}}, "forced"},
      {"below both: forced",
       {.isOn = true, .min_version_and = build + 5, .target_version_and = build + 1, .countrys = {"ALL"}},
       "forced"},
      {"optional here",
       {.isOn = true, .min_version_and = build + 1, .time_delay_show = 3600, .countrys = {"US", "VN"}},
       "optional"},
      {"rule off", {.isOn = false, .target_version_and = build + 1, .countrys = {"ALL"}}, "none"},
      {"other countries", {.isOn = true, .target_version_and = build + 1, .countrys = {"US", "vn"}}, "none"},
      {"no country list", {.isOn = true, .target_version_and = build + 1}, "none"},
      {"versions equal",
       {.isOn = true, .min_version_and = build, .target_version_and = build, .countrys = {"ALL"}},
       "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A time stored by an earlier row would hold back the optional box in this one.
    game.engine.prefs().deleteKey(ForceUpdateController::LAST_TIME_SHOW_FORCE_UPDATE);
    ForceUpdateController::ApplyRule(c.rule);
    EXPECT_EQ(shown(), c.box);
    // Only the optional box stores when it showed; only the forced one locks the back action.
    EXPECT_EQ(game.engine.prefs().hasKey(ForceUpdateController::LAST_TIME_SHOW_FORCE_UPDATE), shown() == "optional");
    EXPECT_EQ(BoxController::Current().isLockEscape, shown() == "forced");
    // The forced box does not go away by itself, so the box, the lock and the stack are put back
    // by hand. Otherwise the next row would read this row's box and lock.
    if (ForceUpdateBox* box = ForceUpdateBox::instance.get()) box->gameObject().setActive(false);
    BoxController::Current().isLockEscape = false;
    while (!BoxController::Current().IsEmptyStackBox()) BoxController::Current().Remove();
  }
}

TEST_F(ForceUpdateRule, TheOptionalBoxWaitsItsDelay) {
  const ForceUpdateConfig rule{
      .isOn = true, .min_version_and = Config::versionCode + 1, .time_delay_show = 3600, .countrys = {"ALL"}};
  const engine::DateTime noon = engine::DateTime::now();
  ForceUpdateController::ApplyRule(rule);  // first check ever: "a day ago" is stored, so it shows
  EXPECT_EQ(shown(), "optional");
  // Showing the box stores the current time, which the pinned clock makes exact.
  EXPECT_EQ(ForceUpdateController::LastTimeShowForceUpdate(), noon);
  closeBox();
  // Half an hour is 1800 s, less than the 3600 s of the rule.
  clock.set(noon.addHours(0.5));
  ForceUpdateController::ApplyRule(rule);
  EXPECT_EQ(shown(), "none");
  // Exactly 3600 s after the first showing, so the limit itself is enough. It also proves that the
  // refused check at half past did not store a time, or only 1800 s would have passed.
  clock.set(noon.addHours(1));
  ForceUpdateController::ApplyRule(rule);
  EXPECT_EQ(shown(), "optional");
  closeBox();
  // A stored time in the future counts by its distance from now.
  ForceUpdateController::SetLastTimeShowForceUpdate(noon.addHours(3));
  ForceUpdateController::ApplyRule(rule);
  EXPECT_EQ(shown(), "optional");
  closeBox();
  // A stored text that is no date reads as a day ago.
  game.engine.prefs().setString(ForceUpdateController::LAST_TIME_SHOW_FORCE_UPDATE, "soon");
  // The clock still stands at one o'clock, so the fallback is one o'clock of the day before.
  EXPECT_EQ(ForceUpdateController::LastTimeShowForceUpdate(), noon.addHours(1).addDays(-1));
  // Without a delay it shows at every check.
  ForceUpdateConfig always = rule;
  // The clock does not move between the next two checks, so no time at all has passed at the
  // second one and the box still shows.
  always.time_delay_show = 0;
  ForceUpdateController::ApplyRule(always);
  EXPECT_EQ(shown(), "optional");
  closeBox();
  ForceUpdateController::ApplyRule(always);
  EXPECT_EQ(shown(), "optional");
}

TEST_F(ForceUpdateRule, TheUpdateButtonOpensTheDeploymentsStoreLink) {
  ASSERT_TRUE(engine::writeFileAtomically(folder.path() / "deployment.json",
                                          R"({"OPEN_LINK_RATE": "https://store.example.com/vondrake"})"));
  DeploymentSettings::Load(folder.path() / "deployment.json");
  ForceUpdateController::ApplyRule({.isOn = true, .target_version_and = Config::versionCode + 1, .countrys = {"ALL"}});
  // The reference is kept for the whole test, because pressing the button leaves the forced box
  // up.
  ForceUpdateBox& box = *ForceUpdateBox::instance;
  box.forceUpdateBtn->onClick.invoke();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/vondrake"});
  EXPECT_EQ(shown(), "forced");  // the box stays
  BoxController::Current().isLoadingShow = false;
  BoxController::Current().ProcessBackBtn();  // locked
  EXPECT_EQ(shown(), "forced");
  // The same box is still open, so the second press shows that the link is looked up at each press
  // and not fixed when the box opens.
  DeploymentSettings::Load(folder.path() / "none.json");
  box.forceUpdateBtn->onClick.invoke();
  EXPECT_EQ(opened.back(), Config::OPEN_LINK_RATE);  // the built-in link when the deployment has none
}

}  // namespace
