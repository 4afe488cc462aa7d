// The old drink game's leftovers: a drink item finding its parts among its children, the sound
// and music switches it shares with the profile, and the spawner that spawns nothing.
#include "core/UseProfile.h"
#include "engine/log/log.h"
#include "game/DrinkItem.h"
#include "game/Spawner.h"
#include "game/useProfile.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

class Leftovers : public ::testing::Test {
 protected:
  // Toppings go under the first child only, so with zero children the `toppings` count has no
  // effect.
  engine::GameObject& drinkWith(int children, int toppings) {
    engine::GameObject& drink = game_.engine.createObject("Drink");
    for (int i = 0; i < children; ++i) {
      engine::GameObject& child = game_.engine.createObject("Child" + std::to_string(i), &drink);
      if (i == 0)
        for (int t = 0; t < toppings; ++t) game_.engine.createObject("Topping" + std::to_string(t), &child);
    }
    return drink;
  }
  engine::testing::TempFolder folder_;
  // Declared after the folder because its constructor takes the folder's path; members are
  // destroyed in reverse, so the engine goes before the folder.
  game_testing::GameEngine game_{folder_.path()};
};

TEST_F(Leftovers, DrinkItemTakesItsPartsFromItsChildren) {
  struct Case {
    int children, toppings;
    bool drop1, drop2;
    bool logged;
  };
  // The third child decides whether an error is expected: {2, 1} has child 1 for Drop1 but no
  // child 2, so Drop2 stays null and the error is logged. {1, 2} lacks both drops yet must still
  // collect its two toppings.
  const Case cases[] = {
      {3, 0, true, true, false},  // a toppings holder with no toppings
      {4, 2, true, true, false}, {2, 1, true, false, true}, {1, 2, false, false, true}, {0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    engine::GameObject& drink = drinkWith(c.children, c.toppings);
    auto& item = drink.addComponent<DrinkItem>();
    // Init must replace the list, not append to it: for {4, 2} a kept entry would give size 3
    // instead of 2.
    item.toppings.emplace_back(&drink);  // from an earlier Init
    engine::log::Capture log;
    item.Init();
    EXPECT_EQ(item.Drop1.get(), c.drop1 ? drink.transform().child(1) : nullptr);
    EXPECT_EQ(item.Drop2.get(), c.drop2 ? drink.transform().child(2) : nullptr);
    ASSERT_EQ(item.toppings.size(), static_cast<size_t>(c.children > 0 ? c.toppings : 0));
    for (int t = 0; t < static_cast<int>(item.toppings.size()); ++t)
      EXPECT_EQ(item.toppings[t].get(), drink.transform().child(0)->transform().child(t));
    EXPECT_EQ(log.contains("DrinkItem 'Drink'", engine::log::Level::Error), c.logged);
  }
}

TEST_F(Leftovers, UseProfileSwitchesShareTheProfileKeys) {
  UseProfile& profile = game_.engine.createObject("Profile").addComponent<UseProfile>();
  EXPECT_TRUE(useProfile::OnSound());
  EXPECT_TRUE(useProfile::OnMusic());
  useProfile::SetOnSound(false);
  EXPECT_FALSE(profile.OnSound());
  // Music stays on after sound is switched off, which shows the two switches are stored
  // separately.
  EXPECT_TRUE(profile.OnMusic());
  useProfile::SetOnMusic(false);
  EXPECT_FALSE(profile.OnMusic());
  // The other direction: written through the component, read through the static functions.
  profile.SetOnSound(true);
  EXPECT_TRUE(useProfile::OnSound());
}

TEST_F(Leftovers, SpawnerIsFoundOnceAndSpawnsNothing) {
  // This early null must not stick, since the lookup below has to find the spawner added later.
  EXPECT_EQ(Spawner::Instance(), nullptr);
  engine::GameObject& first = game_.engine.createObject("Spawner");
  auto& spawner = first.addComponent<Spawner>();
  // A second spawner, left to be found once the first is destroyed.
  game_.engine.createObject("Other").addComponent<Spawner>();
  EXPECT_EQ(Spawner::Instance(), &spawner);
  EXPECT_EQ(spawner.Spawn(first), nullptr);
  game_.engine.destroy(first);
  game_.frames(1);
  EXPECT_NE(Spawner::Instance(), nullptr) << "a destroyed spawner gives way to the next one found";
}

}  // namespace
