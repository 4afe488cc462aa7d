// The drink game's manager: first-match look-ups, the rewarded-tap cooldown counted in real time,
// and unlocks that change only the run's working copies.
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "game/GameManager.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a manager built by hand in the "Home" scene on small catalogues, with no frame
// run yet, so a test can look at the state before and after the working copies are made.
class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    game.engine.start("Home");
    auto& root = game.engine.createObject("GameManager");
    manager = &root.addComponent<GameManager>();
    // Must come before the first frame, when the copies are made. "Cup1" and "Ice" each occur
    // twice with different data, so a look-up that took the later one would be noticed.
    manager->SetCatalogues(
        DrinkData::FromJson(R"({"drinks": [{"prefab": "D/Drink1"}]})"),
        ToppingData::FromJson(R"({"toppings": [{"prefab": "T/Ice"}, {"prefab": "T/Ice", "isAds": true}]})"),
        CupData::FromJson(R"({"cups": [{"id": "first", "prefab": "A/Cup1"}, {"id": "second", "prefab": "B/Cup1"},
                                       {"id": "tall", "prefab": "A/Tall", "isAds": true}]})"));
  }

  // Declared before the engine that uses its path: members are destroyed in reverse order, so the
  // engine goes first and the folder after it.
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  GameManager* manager = nullptr;
};

TEST_F(Manager, LookUpsTakeTheFirstExactMatch) {
  EXPECT_TRUE(engine::Screen::portraitLocked());
  EXPECT_TRUE(manager->CupDatas.empty());  // copies are made before the first frame
  game.frames(1);
  ASSERT_EQ(manager->CupDatas.size(), 3u);
  // Two cups bear this template name; the id shows that the earlier one was returned.
  EXPECT_EQ(manager->GetCup("Cup1")->id, "first");
  EXPECT_EQ(manager->GetCup("cup1"), nullptr);
  EXPECT_EQ(manager->GetCup("A/Cup1"), nullptr);  // by the template's name, not its path
  EXPECT_FALSE(manager->GetTopping("Ice")->isAds);
  EXPECT_EQ(manager->GetTopping("Candy"), nullptr);
  EXPECT_EQ(manager->ElementDatas.size(), 27u);
  EXPECT_EQ(manager->GetElementData("27")->ElementId, "27");
  EXPECT_EQ(manager->GetElementData("28"), nullptr);
  EXPECT_FALSE(manager->selectedElementData);
  EXPECT_EQ(manager->playMode, PlayMode::Play);
  EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(Manager, RewardedTapCooldownRunsInRealTimeWhileGameTimeStands) {
  engine::Time::setTimeScale(0);  // an interstitial on screen
  // The second round starts from the cooldown set at the end of the first, so a restarted cooldown
  // must last as long as the initial one: over after 31 frames (0.52 s) but not after 29.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(manager->canSpawnToppingAndCup()) << round;
    game.frames(29);  // 0.48 s
    EXPECT_FALSE(manager->canSpawnToppingAndCup()) << round;
    game.frames(2);
    EXPECT_TRUE(manager->canSpawnToppingAndCup()) << round;
    game.frames(30);  // resting: no further change
    // The value may overshoot zero by one frame, about 0.017 s. Counting on through the 30 resting
    // frames would bring it near -0.5.
    EXPECT_GT(manager->TimeCooldownSpawnTopping, -0.02f);
    manager->TimeCooldownSpawnTopping = GameManager::kRewardedTapCooldown;  // a rewarded tap
  }
  EXPECT_EQ(game.engine.time().time, 0.0);
}

TEST(ManagerUnlocks, LastForTheRunAcrossScenesButNotAcrossRestarts) {
  engine::testing::TempFolder folder;
  {
    game_testing::GameEngine game(folder.path());
    game.engine.start("Loading");
    game.frames(2);
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(manager);
    // The unlocks prove something only if both items start locked.
    ASSERT_TRUE(manager->GetElementData("4")->isAds);
    ASSERT_TRUE(manager->GetCup("Cup7")->isAds);
    manager->GetElementData("4")->isAds = false;
    manager->GetCup("Cup7")->isAds = false;
    manager->selectedElementData = manager->GetElementData("4");
    manager->playMode = PlayMode::Buffet;
    // "Home" comes twice, so returning to a scene must also keep the same manager and its copies.
    for (const char* scene : {"Home", "GamePlay", "Home"}) {
      game.engine.scenes().loadScene(scene);
      game.frames(2);
      ASSERT_EQ(GameManager::Instance(), manager) << scene;
      EXPECT_FALSE(manager->GetElementData("4")->isAds) << scene;
      EXPECT_FALSE(manager->GetCup("Cup7")->isAds) << scene;
      EXPECT_EQ(manager->selectedElementData->ElementId, "4");
      EXPECT_EQ(manager->playMode, PlayMode::Buffet);
    }
    // The assets keep their flags.
    EXPECT_TRUE(game.engine.resources().loadData<ElementDataHandle>("Data/ElementDataHandle")->elements[3].isAds);
    EXPECT_TRUE(game.engine.resources().loadData<CupData>("Data/CupData")->cups[6].isAds);
  }
  // The first engine has ended with its block. The new one uses the same folder, so an unlock
  // written to disk would come back here.
  game_testing::GameEngine game(folder.path());
  game.engine.start("Loading");
  game.frames(2);
  EXPECT_TRUE(GameManager::Instance()->GetElementData("4")->isAds);
  EXPECT_TRUE(GameManager::Instance()->GetCup("Cup7")->isAds);
  EXPECT_FALSE(GameManager::Instance()->selectedElementData);
}

}  // namespace
