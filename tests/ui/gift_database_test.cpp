// The gift catalogue: an item without an entry, or an entry without an animation, gives no picture
// instead of failing; a random reward carries its item and amount but not its weight. The game's
// catalogue has an icon for every item and moving pictures for the star, the gem and the bomb.
#include "engine/render/sprite_library.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"
#include "ui/GiftAnimation.h"
#include "ui/GiftDatabase.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(GiftDatabase, TheGamesCatalogueHasAnIconForEveryItemAndMovingPicturesForSome) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  const auto database = game.engine.resources().loadData<GiftDatabase>("Data/GiftDatabase");
  ASSERT_TRUE(database);
  std::set<const engine::Sprite*> icons;
  for (int i = 0; i <= static_cast<int>(Item::Gem); ++i) {
    const Item item = static_cast<Item>(i);
    SCOPED_TRACE(ItemName(item));
    ASSERT_TRUE(database->GetIconItem(item));
    icons.insert(database->GetIconItem(item).get());
    const TemplateRef* anim = database->GetAnimItem(item);
    const bool moves = item == Item::Star || item == Item::Gem || item == Item::Bomb;
    ASSERT_EQ(anim != nullptr, moves);
    if (!moves) continue;
    engine::GameObject* picture = anim->Load();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getComponent<GiftAnimation>(), nullptr);
  }
  EXPECT_EQ(icons.size(), 8u);  // no two items look alike
}

TEST(GiftDatabase, MovingPicturesMoveInRealTimeAndStartAfreshWhenShownAgain) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  engine::GameObject& star = engine::instantiate(*game.engine.resources().loadTemplate("Prefabs/GiftAnims/Star"));
  engine::GameObject& gem = engine::instantiate(*game.engine.resources().loadTemplate("Prefabs/GiftAnims/Gem"));
  engine::Time::setTimeScale(0);  // a reward shown over a paused game still moves
  game.frames(15);
  EXPECT_NEAR(star.transform().localRotation(), 15, 0.01f);    // 60 degrees a second
  EXPECT_NEAR(gem.transform().localScale().x, 1.05f, 0.001f);  // half way up its swell
  game.frames(15);
  EXPECT_NEAR(gem.transform().localScale().x, 1.1f, 0.001f);
  star.setActive(false);
  star.setActive(true);
  EXPECT_EQ(star.transform().localRotation(), 0);
  engine::Time::setTimeScale(1);
}

}  // namespace
