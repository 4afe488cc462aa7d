// The reward cells: which picture a fill shows (the animation alone, or with the pack rule both),
// the pooled animation a second fill takes back out, the empty amount for 0, the pop-in in real
// time, the aura in game time, and the count-up to double in 64 bits.
#include "content/popups/reward_templates.h"
#include "engine/log/log.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"
#include "ui/RewardCell.h"
#include "ui/RewardIAPElement.h"
#include "ui/RewardPackElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using game_testing::GameEngine;

class RewardCells : public ::testing::Test {
 protected:
  template <class Cell>
  Cell& cell(const char* path) {
    engine::GameObject* original = game.engine.resources().loadTemplate(path);
    return *engine::instantiate(*original, &canvas).getComponent<Cell>();
  }
  engine::GameObject& animTemplate() { return *game.engine.resources().loadTemplate("Prefabs/GiftAnims/Star"); }
  static std::vector<engine::GameObject*> activeChildren(const engine::RectTransform& holder) {
    std::vector<engine::GameObject*> active;
    for (engine::GameObject* child : holder.transform().children())
      if (child->activeSelf()) active.push_back(child);
    return active;
  }

  engine::testing::TempFolder folder;
  GameEngine game{folder.path()};
  engine::GameObject& canvas = game.engine.createObject("Canvas");
  engine::SpritePtr icon = engine::SpriteLibrary::circle("TestRewardIcon", {.diameter = 8});
};

TEST_F(RewardCells, AFillShowsTheAnimationInsteadOfTheIconAndThePackCellShowsBoth) {
  struct Case {
    bool withIcon, withAnim;
    bool iconShown, animShown;  // RewardElement
    bool packIconShown;         // RewardPackElement (its animation shows whenever given)
  };
  const Case cases[] = {
      {true, true, false, true, true},
      {true, false, true, false, true},
      {false, true, false, true, false},
      {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.withIcon) + std::to_string(c.withAnim));
    auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
    reward.Init(c.withIcon ? icon : nullptr, 7, c.withAnim ? &animTemplate() : nullptr, false);
    EXPECT_EQ(reward.iconImg->gameObject().activeSelf(), c.iconShown);
    if (c.iconShown) {
      EXPECT_EQ(reward.iconImg->sprite, icon);
    }
    EXPECT_EQ(activeChildren(*reward.animParent).size(), c.animShown ? 1u : 0u);
    EXPECT_EQ(reward.valueTxt->text, "7");

    auto& pack = cell<RewardPackElement>(content::kRewardPackElementTemplate);
    pack.Init(c.withIcon ? icon : nullptr, 7, c.withAnim ? &animTemplate() : nullptr, false);
    EXPECT_EQ(pack.iconImg->gameObject().activeSelf(), c.packIconShown);
    const auto packAnims = activeChildren(*pack.animParent);
    ASSERT_EQ(packAnims.size(), c.withAnim ? 1u : 0u);
    if (c.withAnim) {
      EXPECT_EQ(packAnims[0]->transform().localScale(), (engine::Vec3{1, 1, 1}));
      EXPECT_EQ(packAnims[0]->getComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{0, 0}));
    }
  }
}

TEST_F(RewardCells, TheAmountShowsInDecimalAndZeroAsAnEmptyText) {
  auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
  for (const auto& [value, shown] : std::vector<std::pair<int32_t, std::string>>{{25, "25"}, {0, ""}, {-3, "-3"}}) {
    reward.Init(icon, value, nullptr, false);
    EXPECT_EQ(reward.valueTxt->text, shown);
    EXPECT_TRUE(reward.valueTxt->gameObject().activeSelf());
    EXPECT_EQ(reward.value, value);
  }
}

TEST_F(RewardCells, TwoFillsWithOneAnimationReuseOnePooledClone) {
  auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
  reward.Init(nullptr, 1, &animTemplate(), false);
  const auto first = activeChildren(*reward.animParent);
  ASSERT_EQ(first.size(), 1u);
  const engine::Ref<engine::GameObject> clone = first[0];
  reward.Init(nullptr, 2, &animTemplate(), false);
  ASSERT_EQ(reward.animParent->transform().childCount(), 1);
  EXPECT_EQ(engine::Ref<engine::GameObject>(reward.animParent->transform().child(0)), clone);
  EXPECT_TRUE(clone->activeSelf());
  // A fill without an animation gives the clone back: it waits, hidden, for the next one.
  reward.Init(icon, 3, nullptr, false);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_TRUE(reward.iconImg->gameObject().activeSelf());
  // What the pool did not make is destroyed, with the pool's line.
  engine::log::Capture log;
  engine::GameObject& stray = game.engine.createObject("Stray", &reward.animParent->gameObject());
  reward.Init(icon, 4, nullptr, false);
  EXPECT_TRUE(stray.isDestroying());
  EXPECT_TRUE(log.contains("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
}

TEST_F(RewardCells, TheSmallCellMarksItselfAtEachFill) {
  auto& small = cell<RewardIAPElement>(content::kRewardIAPElementTemplate);
  small.smallRewardElement = false;
  small.Init(icon, 1, nullptr, false);
  EXPECT_TRUE(small.smallRewardElement);
  auto& normal = cell<RewardElement>(content::kRewardElementTemplate);
  normal.smallRewardElement = true;
  normal.Init(icon, 1, nullptr, false);
  EXPECT_FALSE(normal.smallRewardElement);
  // The one-argument form hides the picture, the amount and the cell.
  small.Init(42);
  EXPECT_FALSE(small.gameObject().activeSelf());
  EXPECT_FALSE(small.valueTxt->gameObject().activeSelf());
}

TEST_F(RewardCells, ThePopInRunsInRealTimeThenTheShineComesOn) {
  auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
  engine::Time::setTimeScale(0);  // as under an interstitial: the pop-in runs on
  reward.Init(icon, 1, nullptr, true);
  EXPECT_EQ(reward.transform().localScale().x, 0);
  EXPECT_FALSE(reward.rotateObj->activeSelf());
  game.frames(10);
  EXPECT_FALSE(reward.rotateObj->activeSelf());
  game.frames(10);  // 0.33 s
  EXPECT_FLOAT_EQ(reward.transform().localScale().x, 1);
  EXPECT_TRUE(reward.rotateObj->activeSelf());
  // Without the animation: full size at once, and the shine as it was.
  auto& still = cell<RewardElement>(content::kRewardElementTemplate);
  still.transform().setLocalScale({0.5f, 0.5f, 0.5f});
  still.Init(icon, 1, nullptr, false);
  EXPECT_EQ(still.transform().localScale().x, 1);
  EXPECT_FALSE(still.rotateObj->activeSelf());
  engine::Time::setTimeScale(1);
}

TEST_F(RewardCells, TheAuraTurnsWithGameTime) {
  auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
  game.frames(1);  // the cell's first frame
  const float start = reward.aura->transform().localRotation();
  game.frames(60);
  EXPECT_NEAR(reward.aura->transform().localRotation() - start, 30, 0.01f);
  engine::Time::setTimeScale(0);
  game.frames(60);
  EXPECT_NEAR(reward.aura->transform().localRotation() - start, 30, 0.01f);
  engine::Time::setTimeScale(1);
}

// Every text the count-up shows after MakeX2, with the game seconds since MakeX2 at which it showed.
struct CountUp {
  std::vector<std::string> texts;
  std::vector<double> times;
};

template <class Cell>
CountUp countUp(GameEngine& game, Cell& counting, int32_t value) {
  counting.Init(nullptr, value, nullptr, false);
  const double start = engine::Time::time();
  counting.MakeX2();
  CountUp seen;
  std::string last = reward_cell::AmountText(value);
  for (int frame = 0; frame <= 100; ++frame) {
    if (frame > 0) game.engine.frame(0.005f);
    if (counting.valueTxt->text == last) continue;
    last = counting.valueTxt->text;
    seen.texts.push_back(last);
    seen.times.push_back(engine::Time::time() - start);
  }
  return seen;
}

TEST_F(RewardCells, TheCountUpShowsTheDoubleOneStepEveryTwoHundredthsOfASecond) {
  struct Case {
    int32_t value;
    std::vector<std::string> texts;  // all of them, or, for a long count, its first and last
  };
  const Case cases[] = {
      {5, {"6", "7", "8", "9", "10"}},
      {25, {"27", "29", "31", "33", "35", "37", "39", "41", "43", "45", "47", "49", "50"}},
      {0, {}},
      {-30, {}},
      // Past the 32-bit range: a tenth a step, the eleventh cut to the target.
      {std::numeric_limits<int32_t>::max(), {"2362232011", "4294967294"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto& reward = cell<RewardElement>(content::kRewardElementTemplate);
    const CountUp seen = countUp(game, reward, c.value);
    if (c.value == std::numeric_limits<int32_t>::max()) {
      ASSERT_EQ(seen.texts.size(), 11u);
      EXPECT_EQ(seen.texts.front(), c.texts.front());
      EXPECT_EQ(seen.texts.back(), c.texts.back());
    } else {
      EXPECT_EQ(seen.texts, c.texts);
    }
    for (size_t i = 0; i < seen.times.size(); ++i) EXPECT_NEAR(seen.times[i], 0.02 * static_cast<double>(i), 0.0051);
    EXPECT_EQ(reward.value, c.value);  // only the text doubles
  }
  auto& pack = cell<RewardPackElement>(content::kRewardPackElementTemplate);
  EXPECT_EQ(countUp(game, pack, 5).texts, (std::vector<std::string>{"6", "7", "8", "9", "10"}));
}

}  // namespace
