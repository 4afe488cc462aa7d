// Deployment secrets come from one settings file: values are handed out but never written to the
// log, and a missing or damaged file leaves the entries empty instead of stopping the game.
#include "core/DeploymentSettings.h"
#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

namespace {

using engine::log::Level;

// Get returns an empty text both for an entry of the wrong type and for an absent one, so a caller
// cannot tell them apart; the wrong type also leaves an error line naming the entry.
TEST(DeploymentSettings, EntriesAreReadButTheirValuesNeverLogged) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "deployment.json";
  ASSERT_TRUE(engine::writeFileAtomically(
      file, R"({"keyaliasPass": "31415926xyz", "ADJUST_APP_TOKEN": 12, "LinkPolicy": "https://policy.example"})"));
  // Opened before Load, because Load is what writes the lines checked below.
  engine::log::Capture capture;
  DeploymentSettings::Load(file);
  EXPECT_EQ(DeploymentSettings::Get("keyaliasPass"), "31415926xyz");
  EXPECT_EQ(DeploymentSettings::Get("LinkPolicy"), "https://policy.example");
  EXPECT_EQ(DeploymentSettings::Get("ADJUST_APP_TOKEN"), "");    // not a text
  EXPECT_EQ(DeploymentSettings::Get("IRONSOURCE_DEV_KEY"), "");  // absent
  EXPECT_TRUE(capture.contains("\"ADJUST_APP_TOKEN\"", Level::Error));
  // The log gives only the length: eight digits and three letters make 11.
  EXPECT_TRUE(capture.contains("\"keyaliasPass\": present, length 11", Level::Info));
  EXPECT_EQ(capture.text().find("31415926xyz"), std::string::npos);
  EXPECT_EQ(capture.text().find("policy.example"), std::string::npos);
}

TEST(DeploymentSettings, MissingOrDamagedFileLeavesEveryEntryEmpty) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "deployment.json";
  ASSERT_TRUE(engine::writeFileAtomically(file, R"({"keyaliasPass": "31415926xyz"})"));
  // A good file is loaded first, so the empty results below prove that a failed load also clears
  // what an earlier one had stored.
  DeploymentSettings::Load(file);
  // The first text breaks off inside a string and is not JSON at all; the second is valid JSON but
  // an array. Both must end in the same error.
  for (const char* damaged : {"{\"keyaliasPass\": \"314", "[\"keyaliasPass\"]"}) {
    ASSERT_TRUE(engine::writeFileAtomically(file, damaged));
    engine::log::Capture capture;
    DeploymentSettings::Load(file);
    EXPECT_EQ(DeploymentSettings::Get("keyaliasPass"), "") << damaged;
    EXPECT_TRUE(capture.contains("not one JSON object of texts", Level::Error)) << damaged;
    // Found tells whether a file was there, not whether it could be used: true for a damaged file,
    // false for an absent one.
    EXPECT_TRUE(DeploymentSettings::Found()) << damaged;
  }
  engine::log::Capture capture;
  DeploymentSettings::Load(folder.path() / "absent.json");
  EXPECT_EQ(DeploymentSettings::Get("keyaliasPass"), "");
  EXPECT_TRUE(capture.contains("No deployment settings", Level::Info));
  EXPECT_FALSE(DeploymentSettings::Found());
}

TEST(DeploymentSettings, OnlyARegularFileWithinTheCapIsRead) {
  engine::testing::TempFolder folder;
  const auto file = folder.path() / "deployment.json";
  for (const auto& intruder : engine::testing::intruders()) {
    SCOPED_TRACE(intruder.name);
    ASSERT_TRUE(engine::writeFileAtomically(file, R"({"keyaliasPass": "31415926xyz"})"));
    // Entries are filled again in each round, so values surviving the refused load would show up.
    // The file is then removed to free its path for the intruder.
    DeploymentSettings::Load(file);
    std::filesystem::remove(file);
    intruder.place(file, DeploymentSettings::MaxFileBytes);
    engine::log::Capture capture;
    DeploymentSettings::Load(file);  // returns: nothing at the path is waited on or read without end
    EXPECT_EQ(DeploymentSettings::Get("keyaliasPass"), "");
    EXPECT_TRUE(capture.contains("cannot read " + file.string(), Level::Error)) << capture.text();
    // symlink_status does not follow links, so even a link to nothing counts as still being there.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file)));  // left where it is
    std::filesystem::remove(file);
  }
}

}  // namespace
