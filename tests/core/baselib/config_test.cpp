// The build settings record and a few constants whose texts other systems depend on.
#include "core/Config.h"
#include "core/DeploymentSettings.h"
#include "core/FirebaseConfig.h"
#include "core/PathPrefabs.h"
#include "core/SceneName.h"
#include "core/StringHelper.h"
#include "engine/scene/engine.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

namespace {

// Gives each test its own folder and engine, with a preferences database opened in that folder, so
// stored values do not carry over. The folder is declared before the engine and is therefore
// destroyed after it, outliving the database that the engine uses.
class BuildSettings : public ::testing::Test {
 protected:
  BuildSettings() {
    engine.setDataFolder(folder.path());
    engine.setPrefs(engine::PrefsStore::open(folder.path() / "prefs.sqlite3"));
  }
  engine::testing::TempFolder folder;
  engine::Engine engine;
};

TEST_F(BuildSettings, FirstInstallVersionIsKeptFromTheFirstStart) {
  EXPECT_EQ(Config::VersionCodeAll(), 20250402);
  engine::PrefsStore& prefs = engine.prefs();
  // Reading has a side effect: when the key is missing or 0, the current build's number is stored
  // and returned; any other stored value tried here wins. The number is 20250402 followed by 01,
  // which still fits in a signed 32-bit integer.
  EXPECT_EQ(Config::VersionFirstInstall(), 2025040201);
  EXPECT_EQ(prefs.getInt("VERSION_FIRST_INSTALL"), 2025040201);
  prefs.setInt("VERSION_FIRST_INSTALL", 2024010101);  // first started under an older build
  EXPECT_EQ(Config::VersionFirstInstall(), 2024010101);
  prefs.setInt("VERSION_FIRST_INSTALL", 0);  // counts as missing
  EXPECT_EQ(Config::VersionFirstInstall(), 2025040201);
  EXPECT_EQ(prefs.getInt("VERSION_FIRST_INSTALL"), 2025040201);
}

// The getters return the text stored under the key of the same name, and an empty text for a key
// that the file lacks.
TEST_F(BuildSettings, SecretsComeFromTheDeploymentSettings) {
  const auto file = folder.path() / "deployment.json";
  std::ofstream(file) << R"({"keyaliasPass": "12345678abc", "LinkPolicy": "https://example.org/policy"})";
  DeploymentSettings::Load(file);
  EXPECT_EQ(Config::keyaliasPass(), "12345678abc");
  EXPECT_EQ(Config::LinkPolicy(), "https://example.org/policy");
  EXPECT_EQ(Config::ADJUST_APP_TOKEN(), "");
  // Load is called on the class, not on the fixture, so the test ends by loading once more, from a
  // path where it wrote no file.
  DeploymentSettings::Load(folder.path() / "none.json");
}

// The string_view makes these comparisons go by characters; two plain char pointers would be
// compared by address. The texts must match to the letter, and two pairs of names must each share
// one text.
TEST(ConstantTables, SharedKeysAndPublishedTexts) {
  EXPECT_EQ(std::string_view(StringHelper::RETENTION_D), StringHelper::PAYING_TYPE);
  EXPECT_EQ(std::string_view(StringHelper::ONOFF_SOUND), "ONOFF_SOUND");
  EXPECT_EQ(std::string_view(StringHelper::IS_TRACKED_PREMISSION), "is_tracked_premission");
  EXPECT_EQ(std::string_view(FirebaseConfig::TIME_LIFE_SALE_PACK), FirebaseConfig::TIME_LIFE_PREMIUM_PACK);
  EXPECT_EQ(std::string_view(FirebaseConfig::DELAY_SHOW_INITSTIALL), "delay_show_initi_ads_2");
  EXPECT_EQ(std::string_view(FirebaseConfig::COOLDOWN_INTER_BUTTON_CLICK), "cooldown_inter_button_click)");
  EXPECT_EQ(std::string_view(FirebaseConfig::IS_SHOW_UMP), "is_show_ump");
  EXPECT_EQ(std::string_view(Config::OPEN_LINK_RATE), std::string("market://details?id=") + Config::package_name);
  EXPECT_EQ(std::string_view(SceneName::LOADING_SCENE), "Loading");
  EXPECT_EQ(std::string_view(PathPrefabs::CONFIRM_POPUP), "UI/Popups/ConfirmBox");
}

}  // namespace
