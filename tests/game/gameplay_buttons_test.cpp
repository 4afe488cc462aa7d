// The gameplay scene's buttons: the cup and topping panels slide 200 canvas units out and back, a
// cup tap clears the scene and places the cup, topping taps add up, Drink mode offers its button
// only for a full, still screen and pouring waits for the reset after drinking.
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/CheckWaterLevel.h"
#include "game/CupAndStrawController.h"
#include "game/DrinkModeController.h"
#include "game/ElementCup.h"
#include "game/ElementTopping.h"
#include "game/UiManager.h"
#include "tests/game/gameplay_scene.h"

#include <gtest/gtest.h>

namespace {

using game_testing::GamePlayScene;
using game_testing::kFrame;

float CanvasX(const engine::GameObject& object) {
  return object.getComponent<engine::RectTransform>()->anchoredPosition().x;
}

template <class Element>
std::vector<Element*> Buttons() {
  std::vector<Element*> all;
  engine::Engine::current().forEachLoadedObject([&](engine::GameObject& o) {
    if (auto* e = o.getComponent<Element>(); e && o.activeInHierarchy()) all.push_back(e);
  });
  return all;
}

void Seconds(GamePlayScene& scene, float seconds) { scene.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

TEST(GameplayButtons, PanelsSlideTwoHundredOutAndBack) {
  GamePlayScene scene;
  scene.Load("1", PlayMode::Play);
  scene.Frames(1);
  UiManager& ui = *scene.Control().uiManager;
  const float cupX = ui.CupScrollPos().x, toppingX = ui.ToppingScrollPos().x;
  ui.Cup();
  ui.Topping();
  Seconds(scene, 0.6f);
  EXPECT_NEAR(CanvasX(*ui.cupScroll), cupX + UiManager::kPanelSlide, 0.01f);
  EXPECT_NEAR(CanvasX(*ui.toppingScroll), toppingX - UiManager::kPanelSlide, 0.01f);
  ui.Cup();
  ui.Topping();
  Seconds(scene, 0.6f);
  EXPECT_NEAR(CanvasX(*ui.cupScroll), cupX, 0.01f);
  EXPECT_NEAR(CanvasX(*ui.toppingScroll), toppingX, 0.01f);
  EXPECT_TRUE(ui.IsOnCup());
  EXPECT_TRUE(ui.IsOnTopping());

  // Taps faster than a slide: each one kills the running slide and turns the panel where it is.
  for (int i = 0; i < 3; ++i) {
    ui.Cup();
    Seconds(scene, 0.1f);
  }
  ui.Topping();
  Seconds(scene, 0.6f);
  EXPECT_FALSE(ui.IsOnCup());
  EXPECT_NEAR(CanvasX(*ui.cupScroll), cupX + UiManager::kPanelSlide, 0.01f);
  EXPECT_FALSE(ui.IsOnTopping());
  EXPECT_NEAR(CanvasX(*ui.toppingScroll), toppingX - UiManager::kPanelSlide, 0.01f);
}

TEST(GameplayButtons, CupTapClearsTheSceneAndToppingTapsAddUp) {
  GamePlayScene scene;
  scene.Load("1", PlayMode::Play);
  scene.Frames(1);
  scene.Left().StartSpawning();
  Seconds(scene, 0.5f);
  ASSERT_GT(scene.LiveDrops(), 0);
  ElementTopping* topping = nullptr;
  for (ElementTopping* t : Buttons<ElementTopping>())
    if (!t->IsAds()) topping = t;
  ASSERT_TRUE(topping);
  for (int i = 0; i < 5; ++i) topping->SelectTopping();
  scene.Frames(1);
  EXPECT_EQ(scene.Control().ToppingSpawner->transform().childCount(), 5);

  ElementCup* cup = nullptr;
  for (ElementCup* c : Buttons<ElementCup>())
    if (!c->IsAds() && !scene.Control().CupAndStrawController->currentCup->name().starts_with(c->Name())) cup = c;
  ASSERT_TRUE(cup);
  cup->Select();
  scene.Frames(1);
  EXPECT_EQ(scene.LiveDrops(), 0);
  EXPECT_FALSE(scene.Left().IsSpawning());
  EXPECT_EQ(scene.Control().ToppingSpawner->transform().childCount(), 0);
  ASSERT_EQ(scene.Control().CupSpawner->transform().childCount(), 1);
  EXPECT_TRUE(scene.Control().CupSpawner->transform().child(0)->name().starts_with(cup->Name()));
}

TEST(DrinkMode, EdgeEnclosesTheViewWithAnOpenTop) {
  const auto points = DrinkModeController::EdgePoints(5, 5 * 0.5625f);
  const engine::Vec2 expected[] = {{-3.3125f, 2}, {-3.3125f, -2}, {3.3125f, -1.999f}, {3.3125f, 2}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-4f) << i;
  }
}

// Pours both pipes until the level sensor calls the screen full, within `limit` seconds.
bool PourUntilFull(GamePlayScene& scene, float limit) {
  scene.Left().StartSpawning();
  scene.Right().StartSpawning();
  for (float t = 0; t < limit; t += kFrame) {
    scene.Frames(1);
    if (scene.Control().checkWaterLevel->WaterLevelEnough()) break;
  }
  scene.Left().StopSpawning();
  scene.Right().StopSpawning();
  return scene.Control().checkWaterLevel->WaterLevelEnough();
}

TEST(DrinkMode, ButtonOnlyWhenFullAndStillAndPouringWaitsForTheReset) {
  GamePlayScene scene;
  scene.Load("3", PlayMode::Drink);
  scene.Frames(1);
  DrinkModeController& drink = *scene.Control().drinkModeController;
  UiManager& ui = *scene.Control().uiManager;
  engine::GameObject& button = drink.drinkItBtn->gameObject();
  EXPECT_FALSE(button.activeSelf());
  // Held rolled to one side the screen fills, but no button is offered while tilted.
  engine::Input::setAcceleration({0.5f, -0.87f, 0});
  ASSERT_TRUE(PourUntilFull(scene, 40));
  scene.Frames(10);
  EXPECT_FALSE(drink.canDrink);
  EXPECT_FALSE(button.activeSelf());
  engine::Input::setAcceleration({0, -1, 0});
  for (int i = 0; i < 120 && !button.activeSelf(); ++i) scene.Frames(1);
  EXPECT_TRUE(drink.canDrink);
  EXPECT_TRUE(button.activeSelf());

  drink.drinkItBtn->onClick.invoke();
  Seconds(scene, 0.3f);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_TRUE(ui.resetBtn->gameObject().activeSelf());
  EXPECT_FALSE(scene.Left().gameObject().activeSelf());
  ui.StartSpawner1();
  EXPECT_FALSE(scene.Left().IsSpawning());

  ui.Reset();  // the play-time gate is closed: the reset runs at once
  Seconds(scene, 0.5f);
  EXPECT_FALSE(drink.canDrink);
  EXPECT_FALSE(button.activeSelf());  // the emptied screen is not offered again
  EXPECT_FALSE(ui.resetBtn->gameObject().activeSelf());
  EXPECT_TRUE(scene.Left().gameObject().activeSelf());
  EXPECT_EQ(scene.LiveDrops(), 0);
  ui.StartSpawner1();
  EXPECT_TRUE(scene.Left().IsSpawning());
}

}  // namespace
