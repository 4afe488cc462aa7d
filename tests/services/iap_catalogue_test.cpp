// The purchase catalogue: the pack kinds and their names, the product ids of a pack and its sale
// product, the shipped catalogue's packs in the shop's order, and malformed entries left out.
#include "engine/log/log.h"
#include "services/IAPDatabase.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks the enum by number, so it relies on the kinds running without gaps from 0 to
// kTypePackIAPCount - 1. Each name must be new to the set and must parse back to the kind it came
// from.
TEST(IapCatalogue, EveryPackKindHasItsOwnName) {
  std::set<std::string> names;
  for (int32_t value = 0; value < kTypePackIAPCount; ++value) {
    const auto type = static_cast<TypePackIAP>(value);
    const std::string name = TypePackIAPName(type);
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    EXPECT_EQ(TypePackIAPNamed(name), type);
  }
  // Pins the number of kinds. A new kind changes this figure and also the 81 used below as the
  // first value past the end.
  EXPECT_EQ(names.size(), 81u);
  EXPECT_EQ(TypePackIAPName(TypePackIAP::NoAds1), "NoAds1");
  EXPECT_EQ(TypePackIAPName(TypePackIAP::SideGame10), "SideGame10");
  // A value outside the enum is printed as its number, but that text does not parse back into a
  // kind.
  EXPECT_EQ(TypePackIAPName(static_cast<TypePackIAP>(81)), "81");
  EXPECT_EQ(TypePackIAPNamed("81"), std::nullopt);
}

TEST(IapCatalogue, APackKnowsItsProductIdsAndContents) {
  IAPPack pack;
  pack.shortID = "weekend_sale";
  pack.itemsResult = {{Item::Gem, 1200}};
  EXPECT_EQ(pack.ProductID(), "com.norvu.vondrake.weekend_sale");
  // The sale product's id is the pack's own id with ".sale" appended, so both follow from shortID.
  EXPECT_EQ(pack.ProductID_Origin(), "com.norvu.vondrake.weekend_sale.sale");
  EXPECT_EQ(pack.GetAmount(Item::Gem), 1200);
  // An item the pack does not hold counts as 0.
  EXPECT_EQ(pack.GetAmount(Item::Star), 0);
  // typeBuy has not been set yet, so this checks that a default pack counts as a store pack.
  EXPECT_FALSE(pack.isNotInappPack());
  pack.typeBuy = TypeBuy::Video;
  EXPECT_TRUE(pack.isNotInappPack());
}

TEST(IapCatalogue, TheShippedCatalogueHoldsTheShopsPacksInOrder) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  auto catalogue = game.engine.resources().loadData<IAPDatabase>("Data/IAPDatabase");
  ASSERT_TRUE(catalogue);
  // The sizes are asserted, not just expected, because the indexing below would run past a shorter
  // list.
  ASSERT_EQ(catalogue->lstPacksInapp.size(), 3u);
  ASSERT_EQ(catalogue->lstPacksNotInapp.size(), 3u);
  // Kept as a reference because the lookups below are compared by address; a copy would never
  // match.
  const IAPPack& noAds = catalogue->lstPacksInapp[0];
  EXPECT_EQ(noAds.productType, sdk::ProductType::NonConsumable);
  EXPECT_EQ(noAds.type, TypePackIAP::NoAds1);
  EXPECT_EQ(catalogue->lstPacksInapp[1].productType, sdk::ProductType::Consumable);
  EXPECT_TRUE(catalogue->lstPacksInapp[2].isSale);
  std::vector<TypeBuy> paid;
  for (const IAPPack& pack : catalogue->lstPacksNotInapp) paid.push_back(pack.typeBuy);
  EXPECT_EQ(paid, (std::vector<TypeBuy>{TypeBuy::Video, TypeBuy::Coin, TypeBuy::Free}));
  for (const auto* list : {&catalogue->lstPacksInapp, &catalogue->lstPacksNotInapp})
    for (const IAPPack& pack : *list) {
      EXPECT_TRUE(pack.icon) << pack.namePack << " has no picture";
      EXPECT_FALSE(pack.tittle.empty());
    }
  // Lookups by kind: the store list, the other list, either.
  EXPECT_EQ(catalogue->GetPack(TypePackIAP::NoAds1), &noAds);
  // Starter1 is only in the other list, so the store lookup gives null while GetPackAll still
  // finds it.
  EXPECT_EQ(catalogue->GetPack(TypePackIAP::Starter1), nullptr);
  EXPECT_EQ(catalogue->GetPackNotInapp(TypePackIAP::Starter1), &catalogue->lstPacksNotInapp[0]);
  EXPECT_EQ(catalogue->GetPackAll(TypePackIAP::Starter1), &catalogue->lstPacksNotInapp[0]);
  EXPECT_EQ(catalogue->GetPackAll(TypePackIAP::NoAds1), &noAds);
  EXPECT_EQ(catalogue->GetPackAll(TypePackIAP::Theme9), nullptr);
}

TEST(IapCatalogue, MalformedEntriesAreLeftOutAndNamed) {
  // The capture must exist before FromJson runs, since the errors are logged during parsing.
  engine::log::Capture log;
  auto catalogue = IAPDatabase::FromJson(R"({
    "lstPacksInapp": [
      {"type": "NoAds1", "typeBuy": "Inapp", "shortID": "no_ads", "productType": "NonConsumable"},
      {"type": "NoAds99", "typeBuy": "Inapp", "shortID": "x"},
      {"type": "Bundle1", "typeBuy": "Inapp"},
      {"type": "Bundle2", "typeBuy": "Card", "shortID": "y"},
      {"type": "Bundle3", "typeBuy": "Inapp", "shortID": "z", "itemsResult": {"Gold": 5}},
      7
    ],
    "lstPacksNotInapp": {"type": "Skin1"}
  })");
  // Entries are numbered from 0: the valid one is entry 0, and the bad ones after it are entries 1
  // to 5.
  ASSERT_EQ(catalogue->lstPacksInapp.size(), 1u);
  EXPECT_EQ(catalogue->lstPacksInapp[0].shortID, "no_ads");
  EXPECT_TRUE(catalogue->lstPacksNotInapp.empty());
  for (const char* named :
       {"entry 1", "entry 2", "entry 3", "entry 4", "entry 5", "\"lstPacksNotInapp\" is not a list"})
    EXPECT_TRUE(log.contains(named, engine::log::Level::Error)) << named;
  // Text that is not JSON still yields a catalogue object, just an empty one, so the result can be
  // dereferenced directly.
  EXPECT_TRUE(IAPDatabase::FromJson("not json")->lstPacksInapp.empty());
}

}  // namespace
