// The cups' and toppings' designs in the catalogue files: the shipped ones are all sound, and an
// entry whose design is missing or out of range is reported by name and left out of the game,
// which carries on with the rest.
#include "content/data/item_designs.h"
#include "content/content.h"
#include "content/templates/templates.h"
#include "game/ItemCatalogues.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::log::Level;

// A catalogue with one sound entry and one with `design` in place of the sound design.
std::string cupCatalogue(const std::string& design) {
  // The raw string stops inside the second entry, so `design` must be bare members such as
  // "width": 200, with no braces and no trailing comma; the "}]}" then closes entry, list and
  // catalogue.
  return R"({"cups": [
    {"id": "a", "prefab": "Prefabs/Cups/Good", "isAds": false, "shape": "Mug", "width": 200, "height": 180, "fillLine": 0.7},
    {"id": "b", "prefab": "Prefabs/Cups/Bad", "isAds": false, )" +
         design + "}]}";
}

std::string toppingCatalogue(const std::string& design) {
  return R"({"toppings": [
    {"prefab": "Prefabs/Toppings/Good", "isAds": false, "look": "Star", "size": 40, "color": "#FFC300"},
    {"prefab": "Prefabs/Toppings/Bad", "isAds": false, )" +
         design + "}]}";
}

TEST(ItemDesigns, ABadDesignIsReportedByNameAndLeftOut) {
  struct Case {
    const char* what;
    std::string catalogue;
    const char* message;  // part of the error
  };
  // Each case spoils one member and keeps the others sound, so the member named in the error can
  // only be the spoilt one.
  const Case cases[] = {
      {"no shape", cupCatalogue(R"("width": 200, "height": 180, "fillLine": 0.7)"), "\"shape\", one of \"Glass\""},
      {"unknown shape", cupCatalogue(R"("shape": "Teapot", "width": 200, "height": 180, "fillLine": 0.7)"),
       "\"shape\""},
      {"width as text", cupCatalogue(R"("shape": "Jar", "width": "wide", "height": 180, "fillLine": 0.7)"),
       "\"width\""},
      {"width of nothing", cupCatalogue(R"("shape": "Jar", "width": 0, "height": 180, "fillLine": 0.7)"), "\"width\""},
      {"height too large", cupCatalogue(R"("shape": "Jar", "width": 200, "height": 90000, "fillLine": 0.7)"),
       "\"height\""},
      {"fill line above the rim", cupCatalogue(R"("shape": "Bowl", "width": 200, "height": 180, "fillLine": 1.2)"),
       "\"fillLine\""},
      {"no fill line", cupCatalogue(R"("shape": "Bowl", "width": 200, "height": 180)"), "\"fillLine\""},
      {"unknown look", toppingCatalogue(R"("look": "Cube", "size": 40, "color": "#FFC300")"), "\"look\""},
      {"size as a fraction", toppingCatalogue(R"("look": "Ice", "size": 40.5, "color": "#FFC300")"), "\"size\""},
      {"colour by name", toppingCatalogue(R"("look": "Heart", "size": 40, "color": "red")"), "\"color\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so an error logged by an earlier case cannot satisfy this
    // one's checks.
    engine::log::Capture capture;
    // The quoted lower-case key tells the two kinds apart; a path like "Prefabs/Cups/Good" does
    // not match it.
    const bool cups = c.catalogue.find("\"cups\"") != std::string::npos;
    std::vector<std::string> names;
    if (cups) {
      for (const auto& d : content::readCupDesigns(c.catalogue)) names.push_back(d.name);
    } else {
      for (const auto& d : content::readToppingDesigns(c.catalogue)) names.push_back(d.name);
    }
    // One comparison checks both halves: the sound entry is kept and the spoilt one is dropped.
    // The name is the last part of the prefab path, so "Prefabs/Cups/Good" gives "Good".
    EXPECT_EQ(names, std::vector<std::string>{"Good"});
    EXPECT_TRUE(capture.contains("(\"Bad\")", Level::Error)) << capture.text();
    EXPECT_TRUE(capture.contains(c.message, Level::Error)) << capture.text();
  }
}

TEST(ItemDesigns, EveryShippedCupAndToppingHasItsDesign) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  auto& resources = game.engine.resources();
  const auto cups = resources.loadData<CupData>("Data/CupData");
  const auto toppings = resources.loadData<ToppingData>("Data/ToppingData");
  // Equal counts catch a design that has no catalogue entry, which the loops below would miss
  // because they only look from entry to design.
  ASSERT_EQ(cups->cups.size(), content::cupDesigns().size());
  ASSERT_EQ(toppings->toppings.size(), content::toppingDesigns().size());
  for (const Cup& cup : cups->cups) EXPECT_TRUE(content::findCupDesign(cup.prefab.Name())) << cup.prefab.path;
  for (const Topping& topping : toppings->toppings)
    EXPECT_TRUE(content::findToppingDesign(topping.prefab.Name())) << topping.prefab.path;
}

// Content read from a folder of the test's own for as long as it lives.
class ContentFolder {
 public:
  ContentFolder() : previous_(engine::Resources::contentFolder()) {
    // The folder has to exist before write() is called, since an ofstream does not create
    // directories.
    std::filesystem::create_directories(folder_.path() / "data");
    engine::Resources::setContentFolder(folder_.path());
  }
  // The old folder is put back before registering again, so that the content later tests in this
  // process see is read from there and not from the temporary folder.
  ~ContentFolder() {
    engine::Resources::setContentFolder(previous_);
    content::registerContent();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read straight away.
  void write(const std::string& file, const std::string& text) const { std::ofstream(folder_.path() / file) << text; }

 private:
  engine::testing::TempFolder folder_;
  std::filesystem::path previous_;
};

TEST(ItemDesigns, TheGameCarriesOnWithoutACupItCannotBuild) {
  // Declared before the engine, so it is destroyed after it: the content is registered anew only
  // once the game is gone.
  ContentFolder content;
  content.write("data/CupData.json",
                cupCatalogue(R"("shape": "Teapot", "width": 200, "height": 180, "fillLine": 0.7)"));
  engine::testing::TempFolder folder;
  // The capture must be in place before the engine is built, because the error is logged during
  // that construction.
  engine::log::Capture capture;
  game_testing::GameEngine game(folder.path());  // registers the content from the folder above
  EXPECT_TRUE(capture.contains("(\"Bad\")", Level::Error)) << capture.text();
  const auto cups = game.engine.resources().loadData<CupData>("Data/CupData");
  // An ASSERT, as the lines below index the first cup.
  ASSERT_EQ(cups->cups.size(), 1u);
  EXPECT_EQ(cups->cups[0].prefab.Name(), "Good");
  EXPECT_TRUE(cups->cups[0].prefab.Load());
}

}  // namespace
