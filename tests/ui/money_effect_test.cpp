// The hub's fly effects, on the template the game ships: the labels of the four fly-up chains
// with their rise and timing, effects reused per kind, and a burst of icons that reaches its
// destination in real time while the game's time scale is 0.
#include "core/GameController.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"
#include "ui/MoneyEffectController.h"
#include "ui/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Type = MoneyEffect::TypeMoveEffect;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

class FlyEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    game.engine.start("Loading");
    game.frames(1);
    controller = GameController::Instance->moneyEffectController.get();
    ASSERT_NE(controller, nullptr);
    // Every effect counts real time: with game time stopped they all still run.
    engine::Time::setTimeScale(0);
  }
  ~FlyEffects() override { engine::Time::setTimeScale(1); }

  void seconds(float s) { game.frames(static_cast<int>(std::lround(s * 60))); }
  std::vector<MoneyEffect*> active() const {
    std::vector<MoneyEffect*> found;
    for (const auto& effect : controller->PoolEffect())
      if (effect && effect->gameObject().activeSelf()) found.push_back(effect.get());
    return found;
  }
  static bool shown(const engine::Component* part) { return part && part->gameObject().activeSelf(); }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  MoneyEffectController* controller = nullptr;
};

TEST_F(FlyEffects, EachFlyUpChainShowsItsLabelRisesAndEnds) {
  struct Case {
    std::string name;
    std::function<void(MoneyEffectController&)> spawn;
    std::string label;
    bool amount;  // the icon and amount, else the text line
    float rise;
    float seconds;  // until the chain deactivates the effect
  };
  const engine::Vec3 at{1, 2, 0};
  auto amount = [at](std::string value, bool shortStyle) {
    return [=](MoneyEffectController& c) {
      c.SpawnEffect_FlyUp(at, Item::Gem, value, kGreen, shortStyle, false, nullptr);
    };
  };
  auto text = [at](std::string value, bool shortStyle, engine::Color color) {
    return [=](MoneyEffectController& c) { c.SpawnEffectText_FlyUp(at, value, color, shortStyle); };
  };
  const std::vector<Case> cases{
      {"amount", amount("7", false), "+7", true, 250, 3.3f},
      {"negative amount", amount("-3", false), "-3", true, 250, 3.3f},
      {"amount read as a number", amount("007", false), "+7", true, 250, 3.3f},
      {"amount by number",
       [](MoneyEffectController& c) {
         MoneyEffect* effect = c.GetPool(Type::FlyUp);
         effect->gameObject().setActive(true);
         effect->SetMoveFlyUp(Item::Gem, 0, kGreen, false, nullptr);
       },
       "+0", true, 250, 3.3f},
      {"amount that is no number", amount("Max", false), "Max", true, 250, 3.3f},
      {"short amount", amount("7", true), "+7", true, 65, 1.2f},
      {"short amount that is no number", amount("Max", true), "Max", true, 65, 1.2f},
      {"text", text("Please choose the star", false, kRed), "Please choose the star", false, 180, 1.7f},
      {"short text", text("Thank you for the review!", true, kGreen), "Thank you for the review!", false, 65, 0.65f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spawn(*controller);
    ASSERT_EQ(active().size(), 1u);
    MoneyEffect& effect = *active()[0];
    // The loading screen has no camera: labels start at the screen origin.
    EXPECT_NEAR(ScreenPointOfLocal(effect.gameObject(), {0, 0}).x, 0, 0.01f);
    EXPECT_NEAR(ScreenPointOfLocal(effect.gameObject(), {0, 0}).y, 0, 0.01f);
    const engine::Text* label = c.amount ? effect.addValueTxt.get() : effect.textContent.get();
    EXPECT_EQ(label->text, c.label);
    EXPECT_EQ(shown(effect.iconItem.get()), c.amount);  // the gem has its catalogue icon
    EXPECT_EQ(shown(effect.addValueTxt.get()), c.amount);
    EXPECT_EQ(shown(effect.textContent.get()), !c.amount);

    seconds(c.seconds - 0.05f);
    EXPECT_TRUE(effect.gameObject().activeSelf()) << "ended early";
    seconds(0.1f);
    EXPECT_FALSE(effect.gameObject().activeSelf()) << "still running";
    EXPECT_FLOAT_EQ(effect.childObj->anchoredPosition().y, c.rise);
    EXPECT_FLOAT_EQ(effect.canvasGroup->alpha, 0);
  }
}

TEST_F(FlyEffects, EffectsAreReusedPerKindAndNeverTakenWhileRunning) {
  controller->SpawnEffectText_FlyUp({}, "No Internet Connection!", engine::Color::white(), true);
  seconds(0.3f);
  MoneyEffect& first = *active().at(0);
  const float risen = first.childObj->anchoredPosition().y;
  controller->SpawnEffectText_FlyUp({}, "No video at the moment!", engine::Color::white(), true);
  ASSERT_EQ(controller->PoolEffect().size(), 2u);
  seconds(0.1f);
  EXPECT_EQ(first.textContent->text, "No Internet Connection!");
  EXPECT_GT(first.childObj->anchoredPosition().y, risen);  // not restarted

  seconds(1);
  EXPECT_TRUE(active().empty());
  controller->SpawnEffectText_FlyUp({}, "Again", engine::Color::white(), false);
  EXPECT_EQ(active(), std::vector<MoneyEffect*>{&first});
  // An icon flight never takes an idle label.
  controller->SpawnEffect_GoDestination({}, Item::Star, 1, nullptr, {}, false, nullptr);
  EXPECT_EQ(controller->PoolEffect().size(), 3u);
  EXPECT_EQ(controller->PoolEffect()[2]->typeMoveEffect, Type::MoveToCome);
}

TEST_F(FlyEffects, ABurstReachesItsTargetInRealTimeWhileGameTimeStands) {
  engine::GameObject& view = game.engine.createObject("Main Camera");
  view.setTag("MainCamera");
  const engine::Camera& camera = view.addComponent<engine::Camera>();
  const engine::Vec3 from{-1, -2, 0}, to{2, 4, 0};
  const engine::Vec2 target = camera.worldToScreenPoint(to).xy();

  struct Case {
    bool everyIcon;  // the first form runs the action on each arrival, the second only on the first
    int arrivals;
  };
  for (const Case& c : {Case{true, 5}, Case{false, 1}}) {
    SCOPED_TRACE(c.everyIcon ? "every icon" : "first icon only");
    int arrived = 0;
    auto count = [&arrived] { ++arrived; };
    if (c.everyIcon)
      controller->SpawnEffect_GoDestination(from, Item::Gem, 5, count, to, false, nullptr);
    else
      controller->SpawnEffect_GoDestination2(from, Item::Gem, 0, count, to, false, nullptr, 5);
    EXPECT_EQ(active().size(), 1u);
    seconds(0.1f);
    EXPECT_EQ(active().size(), 3u);  // 0.04 s apart
    seconds(0.1f);
    const std::vector<MoneyEffect*> icons = active();
    ASSERT_EQ(icons.size(), 5u);
    for (MoneyEffect* icon : icons) {
      const engine::Vec2 start = ScreenPointOfLocal(icon->gameObject(), {0, 0});
      const engine::Vec2 spawned = camera.worldToScreenPoint(from).xy();
      EXPECT_GE(start.x, spawned.x - 0.01f);
      EXPECT_LE(start.x, camera.worldToScreenPoint(from + engine::Vec3{0.3f, 0, 0}).x + 0.01f);
      EXPECT_LE(start.y, spawned.y + 0.01f);  // offsets go up the screen
    }
    seconds(1.05f);  // the first icon pops for 0.3 s and flies for 1 s
    EXPECT_EQ(arrived, 0);
    seconds(0.3f);
    EXPECT_EQ(arrived, c.arrivals);
    EXPECT_TRUE(active().empty());
    for (MoneyEffect* icon : icons) {
      const engine::Vec2 end = ScreenPointOf(icon->childObj->gameObject());
      EXPECT_NEAR(end.x, target.x, 0.5f);
      EXPECT_NEAR(end.y, target.y, 0.5f);
    }
  }
  EXPECT_EQ(controller->PoolEffect().size(), 5u);
}

}  // namespace
