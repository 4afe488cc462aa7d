// The data folder is picked from --data-dir, then XDG_DATA_HOME, then HOME, and is created.
#include "engine/storage/data_folder.h"

#include "engine/log/log.h"
#include "tests/engine/storage/storage_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves HOME and XDG_DATA_HOME and puts them back, so cases cannot leak into each other.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are copied, because a pointer from getenv may no longer hold once the variable is
    // changed. A variable that is not set leaves its entry empty.
    for (auto& [name, value] : saved_)
      if (const char* v = std::getenv(name)) value = v;
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) set(name, value);
  }
  // An empty optional removes the variable, while an empty string sets it to nothing. The cases
  // need both, and TearDown uses this to restore a variable that was not set.
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  engine::testing::TempFolder folder_;

 private:
  std::pair<const char*, std::optional<std::string>> saved_[2] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
};

TEST_F(DataFolder, FollowsCommandLineThenXdgThenHome) {
  const fs::path root = folder_.path();
  struct Case {
    const char* name;
    // No value means that the option was not given; an empty path means that it was given without
    // content.
    std::optional<fs::path> cli;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  // A command line folder is used exactly as given, while the folders from the environment get a
  // subfolder of the program's own. HOME is set in each case, so falling back to it is always
  // possible and shows in the result.
  const Case cases[] = {
      {"command line wins", root / "cli", (root / "xdg").string(), root / "cli"},
      {"empty command line value is ignored", fs::path(), (root / "xdg").string(), root / "xdg" / "vondrake"},
      {"absolute XDG_DATA_HOME", std::nullopt, (root / "xdg").string(), root / "xdg" / "vondrake"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/xdg", root / "home/.local/share/vondrake"},
      {"empty XDG_DATA_HOME is ignored", std::nullopt, "", root / "home/.local/share/vondrake"},
      {"no XDG_DATA_HOME", std::nullopt, std::nullopt, root / "home/.local/share/vondrake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set("HOME", (root / "home").string());
    set("XDG_DATA_HOME", c.xdg);
    const fs::path got = resolveDataFolder(c.cli);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(fs::is_directory(got));
    // Emptied after each case, so a folder found by the check above was created by that call and
    // not by an earlier one.
    fs::remove_all(root);
    fs::create_directories(root);
  }
}

TEST_F(DataFolder, UncreatableFolderIsLoggedAndStillReturned) {
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // rights are.
  std::ofstream(folder_.path() / "file") << "in the way";
  const fs::path wanted = folder_.path() / "file" / "data";
  engine::log::Capture capture;
  // The caller gets the path it asked for even though it is not usable; the failure shows in the
  // log alone.
  EXPECT_EQ(resolveDataFolder(wanted), wanted);
  EXPECT_TRUE(capture.contains(wanted.string(), engine::log::Level::Error));
}

}  // namespace
}  // namespace engine
