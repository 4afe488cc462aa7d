// The drink catalogue: the shipped data makes a full, consistent menu, and every kind of bad entry
// is reported by name and left out while the sound entries still load.
#include "game/DrinkThumbnail.h"
#include "game/ElementDataHandle.h"
#include "game/ItemCatalogues.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::log::Level;

// The loads go through the resource manager of a running test engine, so the shipped catalogues
// are checked together, each drink against the cups it names.
TEST(ShippedCatalogue, TwentySevenDrinksWithDistinctColoursAndKnownCups) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  engine::log::Capture capture;
  auto& resources = game.engine.resources();
  auto drinks = resources.loadData<ElementDataHandle>("Data/ElementDataHandle");
  auto cups = resources.loadData<CupData>("Data/CupData");
  auto readyMade = resources.loadData<DrinkData>("Data/DrinkData");
  // Stops here when a load gives null, since the lines below dereference all three pointers.
  ASSERT_TRUE(drinks && cups && readyMade);
  EXPECT_FALSE(capture.contains("", Level::Error)) << capture.text();
  EXPECT_FALSE(resources.loadData<ToppingData>("Data/ToppingData")->toppings.empty());
  EXPECT_FALSE(resources.loadData<StrawData>("Data/StrawData")->straws.empty());

  ASSERT_EQ(drinks->elements.size(), 27u);  // three menu pages of nine
  // Pairs are collected, not single colours: two drinks may share one colour as long as the other
  // differs.
  std::set<std::pair<uint32_t, uint32_t>> colourPairs;
  std::set<std::string> cupNames;
  // A drink's cupId is compared with the cup template's name, the last part of its path, so
  // "Prefabs/Cups/Cup1" is found as "Cup1".
  for (const Cup& cup : cups->cups) cupNames.insert(cup.prefab.Name());
  int locked = 0;
  for (size_t i = 0; i < drinks->elements.size(); ++i) {
    const ElementData& drink = drinks->elements[i];
    // Ids follow the position in the list, from "1" at index 0 to "27" at index 26. Code that
    // reaches a drink by index, such as elements[3] for drink "4", depends on this order.
    EXPECT_EQ(drink.ElementId, std::to_string(i + 1));
    EXPECT_TRUE(cupNames.count(drink.cupId)) << drink.cupId;
    colourPairs.insert({drink.color1.Packed(), drink.color2.Packed()});
    ASSERT_TRUE(drink.demo);
    // One packed colour per pixel, so a 64 by 64 picture must hold 4096 of them.
    EXPECT_EQ(drink.demo->rgba.size(), size_t(drink.demo->width) * size_t(drink.demo->height));
    locked += drink.isAds;
  }
  EXPECT_EQ(colourPairs.size(), 27u);
  // Together with the next line this asks for at least one locked and at least one free drink,
  // without fixing how many.
  EXPECT_GT(locked, 0);
  EXPECT_LT(locked, 27);
  EXPECT_GE(readyMade->drinks.size(), 27u);  // every id has its ready-made drink for Buffet
}

TEST(ShippedCatalogue, TemplatesAreBuiltOnFirstUseAndAPathWithoutRecipeLoadsNothing) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  engine::log::Capture capture;
  auto cups = game.engine.resources().loadData<CupData>("Data/CupData");
  ASSERT_FALSE(cups->cups.empty());
  EXPECT_EQ(cups->cups[0].prefab.Name(), "Cup1");
  // Has to stay ahead of the Load calls: up to here the cup has only been named, so a failed
  // look-up in the log would mean that naming already loads.
  EXPECT_FALSE(capture.contains("No resource"));  // naming costs nothing
  ASSERT_NE(cups->cups[0].prefab.Load(), nullptr);
  EXPECT_EQ(cups->cups[0].prefab.Load()->tag(), "Cup");
  // A reference is just a path, so making one for a missing template succeeds. The failure shows
  // in Load, which returns null and logs the path as an error.
  const TemplateRef unmade{"Prefabs/Cups/Unmade"};
  EXPECT_EQ(unmade.Load(), nullptr);
  EXPECT_TRUE(capture.contains("Prefabs/Cups/Unmade", Level::Error));
}

// Two cups and three ready-made drinks to check drink entries against.
struct SmallCatalogues {
  // The names "Cup1" and "Tall" are the only start cups an entry may use. FromJson is handed raw
  // pointers from get(), so this struct must stay alive during the call.
  std::shared_ptr<CupData> cups = CupData::FromJson(
      R"({"cups": [{"prefab": "Prefabs/Cups/Cup1"}, {"prefab": "Prefabs/Cups/Tall", "isAds": true}]})");
  // The number of drinks sets the highest ElementId: three here, hence the range 1..3 in the
  // expected messages.
  std::shared_ptr<DrinkData> drinks =
      DrinkData::FromJson(R"({"drinks": [{"prefab": "D/1"}, {"prefab": "D/2"}, {"prefab": "D/3"}]})");
};

// The id is pasted in as it stands, so the caller supplies the quotes: "2" within quotes makes a
// JSON text, a bare 2 a number. The extra text follows color2 and therefore starts with its own
// comma. Doubled braces are fmt's way to print one.
std::string Entry(std::string_view id, std::string_view cup = "Cup1", std::string_view extra = "") {
  return fmt::format(R"({{"ElementId": {}, "cupId": "{}", "color1": "#102030", "color2": "#405060FF"{}}})", id, cup,
                     extra);
}

TEST(ElementCatalogue, EachBadEntryIsNamedInAnErrorAndLeftOut) {
  struct Case {
    std::string entry;
    std::string expected;  // text of the error line
  };
  // The twenty-digit id is too big for a 64-bit integer, yet it must be reported as out of range
  // and not as a malformed number. The repeated id is "1" because that neighbour comes before the
  // tested entry; a "3" would push out the neighbour after it instead.
  const std::vector<Case> cases = {
      {Entry(R"("abc")"), R"(ElementId "abc") has an ElementId that is not a whole number)"},
      {Entry(R"("-1")"), R"(ElementId "-1") has an ElementId that is not a whole number)"},
      {Entry(R"(" 2")"), "not a whole number"},
      {Entry(R"("1.5")"), "not a whole number"},
      {Entry("2"), "needs \"ElementId\""},  // a number, not a text
      {Entry(R"("0")"), R"(ElementId "0") has an ElementId outside 1..3)"},
      {Entry(R"("4")"), R"(ElementId "4") has an ElementId outside 1..3)"},
      {Entry(R"("99999999999999999999")"), "outside 1..3"},
      {Entry(R"("1")"), R"(entry 1 (ElementId "1") repeats the ElementId)"},
      {Entry(R"("2")", "Cup9"), R"(names the start cup "Cup9", which is not in the cup catalogue)"},
      {Entry(R"("2")", "cup1"), R"(names the start cup "cup1")"},  // exact names
      {Entry(R"("2")", "Cup1", R"(, "color1": "red")"), R"(needs "color1")"},
      {Entry(R"("2")", "Cup1", R"(, "isAds": 1)"), R"("isAds" that is not true or false)"},
      {"42", "entry 1 is not an object"},
  };
  SmallCatalogues catalogues;
  for (const Case& c : cases) {
    // A new capture for each case, so that an error logged for an earlier entry cannot satisfy
    // this one.
    engine::log::Capture capture;
    // The tested entry sits between two sound ones, at index 1 counted from zero, which is why the
    // messages say "entry 1".
    const std::string file =
        R"({"elements": [)" + Entry(R"("1")") + "," + c.entry + "," + Entry(R"("3")", "Tall") + "]}";
    auto handle = ElementDataHandle::FromJson(file, catalogues.cups.get(), catalogues.drinks.get());
    EXPECT_TRUE(capture.contains(c.expected, Level::Error)) << c.entry << "\n" << capture.text();
    EXPECT_TRUE(capture.contains("left out of the menu", Level::Error));
    // Also holds for the repeated id: the first entry with "1" stays and the later one is dropped.
    ASSERT_EQ(handle->elements.size(), 2u) << c.entry;  // the sound neighbours still load
    EXPECT_EQ(handle->elements[0].ElementId, "1");
    EXPECT_EQ(handle->elements[1].ElementId, "3");
  }
}

TEST(ElementCatalogue, SoundEntryKeepsEveryField) {
  SmallCatalogues catalogues;
  engine::log::Capture capture;
  auto handle = ElementDataHandle::FromJson(
      R"({"elements": [{"ElementId": "3", "cupId": "Tall", "color1": "#FF000080", "color2": "#00ff00", "isAds": true,
          "cup": "Prefabs/Cups/Tall", "topping": [{"topping": "Prefabs/Toppings/Ice1", "number": 2}]}]})",
      catalogues.cups.get(), catalogues.drinks.get());
  EXPECT_FALSE(capture.contains("", Level::Error)) << capture.text();
  ASSERT_EQ(handle->elements.size(), 1u);
  const ElementData& drink = handle->elements[0];
  EXPECT_EQ(drink.cupId, "Tall");
  // Eight digits are read as red, green, blue and alpha: the last pair, 80 in hexadecimal, is 128.
  EXPECT_EQ(drink.color1, (Color32{255, 0, 0, 128}));
  // Six digits leave the alpha out and get 255. Lower-case digits are accepted too.
  EXPECT_EQ(drink.color2, (Color32{0, 255, 0, 255}));
  EXPECT_TRUE(drink.isAds);
  EXPECT_EQ(drink.cup.path, "Prefabs/Cups/Tall");
  ASSERT_TRUE(drink.topping);
  EXPECT_EQ(drink.topping->at(0).number, 2);

  auto copy = drink.Clone();  // shallow: the sprite and the topping list are shared
  EXPECT_EQ(copy->demo, drink.demo);
  EXPECT_EQ(copy->topping, drink.topping);
  // The flag belongs to the copy, so unlocking a drink through a clone leaves its source locked.
  copy->isAds = false;
  EXPECT_TRUE(drink.isAds);
}

TEST(ElementCatalogue, MalformedFilesGiveAnEmptyMenuAndAnError) {
  // Covers text that is not JSON, a wrong outer type, a missing list, a list of the wrong type and
  // a file cut off in the middle.
  for (const char* file : {"", "not json", "[1, 2]", "{}", R"({"elements": 5})", R"({"elements": [)"}) {
    engine::log::Capture capture;
    // The catalogues may be null here because none of these files yields an entry to check against
    // them.
    auto handle = ElementDataHandle::FromJson(file, nullptr, nullptr);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->elements.empty());
    EXPECT_TRUE(capture.contains("ElementDataHandle: the file", Level::Error)) << file;
  }
}

TEST(ItemCatalogues, BadItemsAreNamedAndLeftOut) {
  engine::log::Capture capture;
  auto cups = CupData::FromJson(
      R"({"cups": [{"prefab": "A/Cup1"}, {"id": "no template"}, {"prefab": "A/Cup2", "isAds": "yes"},
                   {"prefab": "A/Cup3", "id": 7}, {"prefab": "A/Cup4", "isAds": true}]})");
  // Entries 0 and 4 survive and close up, so entry 4 of the file becomes cups[1]. The messages
  // keep counting by the position in the file.
  ASSERT_EQ(cups->cups.size(), 2u);
  EXPECT_EQ(cups->cups[1].prefab.Name(), "Cup4");
  EXPECT_TRUE(cups->cups[1].isAds);
  EXPECT_TRUE(capture.contains("CupData: entry 1 needs \"prefab\"", Level::Error));
  EXPECT_TRUE(capture.contains("CupData: entry 2 (\"A/Cup2\") has an \"isAds\"", Level::Error));
  EXPECT_TRUE(capture.contains("CupData: entry 3 (\"A/Cup3\") has an \"id\"", Level::Error));
  EXPECT_TRUE(ToppingData::FromJson("oops")->toppings.empty());
  EXPECT_TRUE(capture.contains("ToppingData: the file is not valid JSON", Level::Error));
}

TEST(ItemCatalogues, ExtractNumberFromFileName) {
  // The first run of digits counts: "a1b2" gives 1 and "thumb12_3" gives 12. No digits give 0,
  // leading zeros are dropped, and a number too big for an int stops at 2147483647.
  const std::vector<std::pair<std::string, int>> cases = {
      {"thumb12_3", 12}, {"thumb", 0}, {"007", 7}, {"", 0}, {"a1b2", 1}, {"x99999999999", 2147483647}};
  for (const auto& [name, number] : cases) {
    EXPECT_EQ(ElementDataHandle::ExtractNumberFromFileName(name), number) << name;
    EXPECT_EQ(DrinkData::ExtractNumberFromFileName(name), number) << name;
  }
}

TEST(DrinkThumbnail, GlassShowsBothColoursOnAClearBackground) {
  const Color32 bottom{200, 10, 10, 255}, top{10, 10, 200, 255};
  auto sprite = MakeDrinkThumbnail(bottom, top, "thumb_1", 64);
  ASSERT_EQ(sprite->width, 64);
  // Rows run from the top down, so a larger y is lower in the glass: (32, 53) is element 53 * 64 +
  // 32 = 3424.
  auto at = [&](int x, int y) { return sprite->rgba[size_t(y) * 64 + size_t(x)]; };
  EXPECT_EQ(at(0, 0), 0u);                 // clear corner
  EXPECT_EQ(at(32, 53), bottom.Packed());  // low in the glass
  EXPECT_EQ(at(32, 22), top.Packed());     // just under the surface
  EXPECT_EQ(at(32, 4), 0u);                // above the rim
  EXPECT_NE(at(32, 15), top.Packed());     // empty glass above the liquid
}

// A catalogue's thumbnails are painted on several threads: each must still come out in its own
// place with the pixels it gets when painted alone.
TEST(DrinkThumbnail, ManyAtOnceMatchOneByOne) {
  std::vector<DrinkThumbnailOrder> orders;
  // The factors keep every channel within a byte, from 0 to 228 and from 255 down to 84, so all
  // twenty orders differ and a swapped result would show.
  for (uint8_t i = 0; i < 20; ++i)
    orders.push_back({Color32{uint8_t(i * 12), 40, 200, 255}, Color32{90, uint8_t(255 - i * 9), 30, 200},
                      "thumb_" + std::to_string(i)});
  const std::vector<engine::SpritePtr> many = MakeDrinkThumbnails(orders, 48);
  ASSERT_EQ(many.size(), orders.size());
  for (size_t i = 0; i < orders.size(); ++i) {
    const auto alone = MakeDrinkThumbnail(orders[i].bottom, orders[i].top, orders[i].name, 48);
    ASSERT_TRUE(many[i]);
    EXPECT_EQ(many[i]->name, alone->name);
    EXPECT_EQ(many[i]->rgba, alone->rgba) << i;
  }
  EXPECT_TRUE(MakeDrinkThumbnails({}, 48).empty());
}

}  // namespace
