// The gift catalogue: an item without an entry, or an entry without an animation, gives no picture
// instead of failing; a random reward carries its item and amount but not its weight.
#include "engine/render/sprite_library.h"
#include "ui/GiftDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(GiftDatabase, MissingEntriesAndAnimationsGiveNoPicture) {
  GiftDatabase database;
  Gift star;
  star.giftSprite = engine::SpriteLibrary::circle("TestStar", {.diameter = 8});
  database.giftList.emplace(Item::Star, star);
  Gift gem = star;
  gem.giftAnim = {"Prefabs/Effects/GemSpin"};
  database.giftList.emplace(Item::Gem, gem);

  const Gift* found = nullptr;
  EXPECT_FALSE(database.GetGift(Item::Bomb, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(database.GetIconItem(Item::Bomb), nullptr);
  EXPECT_EQ(database.GetAnimItem(Item::Bomb), nullptr);
  EXPECT_EQ(database.GetIconItem(Item::Star), star.giftSprite);
  EXPECT_EQ(database.GetAnimItem(Item::Star), nullptr);
  ASSERT_NE(database.GetAnimItem(Item::Gem), nullptr);
  EXPECT_EQ(database.GetAnimItem(Item::Gem)->path, "Prefabs/Effects/GemSpin");
}

TEST(GiftDatabase, ARandomRewardShowsItsItemAndAmountOnly) {
  const GiftRewardShow shown = RewardRandom(Item::Gem, 50, 3).GetReward();
  EXPECT_EQ(shown.type, Item::Gem);
  EXPECT_EQ(shown.amount, 50);
  EXPECT_EQ(shown.icon, nullptr);
  EXPECT_TRUE(shown.rewardAnim.Empty());
  EXPECT_EQ(RewardRandom().id, 0);
  EXPECT_EQ(ItemName(Item::FreeFind), "FreeFind");
}

}  // namespace
