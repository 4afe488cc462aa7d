// The gameplay set-up: each mode's pipes, lists and topping scale; the pipes' bounds fitted to the
// screen; white drops while the cup is full and the drink's colours again after; materials that do
// not pile up; the scene reset; Buffet's ready-made drink; the cup list's shuffle and its missing cups.
#include "engine/input/screen.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/CheckWaterLevel.h"
#include "game/CupAndStrawController.h"
#include "game/ElementCup.h"
#include "game/ElementStraw.h"
#include "game/ElementTopping.h"
#include "game/UiManager.h"
#include "tests/game/gameplay_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using game_testing::GamePlayScene;

// Searches the engine that is current, so a GamePlayScene must be alive. A failed search reports
// the path.
engine::GameObject& Find(const char* path) {
  engine::GameObject* found = engine::Engine::current().find(path);
  EXPECT_TRUE(found) << path;
  return *found;
}

// Names come in sibling order. Objects made from a template carry "(Clone)" after its name, which
// the expected lists have to include.
std::vector<std::string> ChildNames(const engine::GameObject& parent) {
  std::vector<std::string> names;
  for (const engine::GameObject* child : parent.transform().children()) names.push_back(child->name());
  return names;
}

engine::Color DropColor(const engine::MaterialPtr& material) { return material->getColor(engine::kDropColorProperty); }

// What one mode is expected to set: the drop sizes and pouring interval of both pipes, the topping
// spawner's scale, and whether the cup list is shown.
struct ModeCase {
  PlayMode mode;
  float minSize, maxSize, interval, toppingScale;
  bool cupList;
};

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, SetPipesListsAndToppingScale) {
  const ModeCase c = GetParam();
  GamePlayScene scene;
  scene.Load("2", c.mode);
  scene.Frames(1);
  GamePlayControl& control = scene.Control();
  for (WaterSpawner* pipe : {&scene.Left(), &scene.Right()}) {
    EXPECT_FLOAT_EQ(pipe->minDropSize, c.minSize);
    EXPECT_FLOAT_EQ(pipe->maxDropSize, c.maxSize);
    EXPECT_FLOAT_EQ(pipe->timeBetweenSpawning, c.interval);
  }
  EXPECT_EQ(control.ToppingSpawner->transform().localScale(),
            engine::Vec3(c.toppingScale, c.toppingScale, c.toppingScale));
  EXPECT_EQ(control.uiManager->cupScroll->activeSelf(), c.cupList);
  EXPECT_EQ(control.uiManager->cupBtn->gameObject().activeSelf(), c.cupList);
  // Every catalogue cup gets a button outside Drink mode, every topping one in each mode, in order.
  const engine::GameObject& cupList = *control.uiManager->cupScroll->transform().find("Content");
  // Only the number of cup buttons is checked, because the cup list is shuffled. The topping list
  // is not, so its first and last buttons can be checked by name.
  EXPECT_EQ(cupList.transform().childCount(), c.cupList ? 9 : 0);
  const engine::GameObject& toppingList = Find("Canvas/ToppingScroll/Content");
  ASSERT_EQ(toppingList.transform().childCount(), 12);
  EXPECT_EQ(toppingList.transform().child(0)->getComponent<ElementTopping>()->Name(), "Ice1");
  EXPECT_EQ(toppingList.transform().child(11)->getComponent<ElementTopping>()->Name(), "Chocolate1");
  EXPECT_TRUE(toppingList.transform().child(11)->getComponent<ElementTopping>()->IsAds());
  // The start cup (drink 2 starts in "Cup2") stands in the cup spawner outside Drink mode.
  EXPECT_EQ(ChildNames(*control.CupSpawner),
            c.cupList ? std::vector<std::string>{"Cup2(Clone)"} : std::vector<std::string>{});
  // Only Buffet puts a finished drink in the scene; the other two modes leave this parent empty.
  EXPECT_EQ(control.CupAndStrawController->drinkParentTransform->transform().childCount(),
            c.mode == PlayMode::Buffet ? 1 : 0);
  // The overlay comes off in 0.2 s.
  scene.Frames(13);
  // The 13 frames before this are about 0.217 s at 60 frames a second, just past the end of the
  // fade, so the alpha must be exactly 0.
  EXPECT_EQ(scene.Manager().OverLayImage->Alpha(), 0.f);
}

// Play and Buffet pour alike. Drink uses bigger drops at half the interval, enlarges toppings to
// 1.2 and has no cup list.
INSTANTIATE_TEST_SUITE_P(GamePlayControl, Modes,
                         ::testing::Values(ModeCase{PlayMode::Play, 2.5f, 3.2f, 50, 1, true},
                                           ModeCase{PlayMode::Buffet, 2.5f, 3.2f, 50, 1, true},
                                           ModeCase{PlayMode::Drink, 3.5f, 4.2f, 25, 1.2f, false}));

// The capture starts before Load because the error is logged during the set-up. The empty topping
// list shows where the set-up stopped.
TEST(GamePlayControl, AModeOutsideTheThreeStopsTheSetUpBeforeTheToppings) {
  GamePlayScene scene;
  engine::log::Capture capture;
  scene.Load("1", static_cast<PlayMode>(7));
  EXPECT_TRUE(capture.contains("Play mode 7", engine::log::Level::Error));
  EXPECT_EQ(Find("Canvas/ToppingScroll/Content").transform().childCount(), 0);
  EXPECT_FLOAT_EQ(scene.Left().maxDropSize, 3.2f);
}

TEST(GamePlayControl, FitsThePipesBoundsToAPortraitScreen) {
  // The screen size outlives the scene, so it is kept here and put back at the end for the tests
  // that follow. The inner block ends the scene before that.
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // Set before the scene loads, since the bounds are worked out from the screen during the set-up.
  engine::Screen::setSize(1080, 1920);
  {
    GamePlayScene scene;
    scene.Load();
    for (WaterSpawner* pipe : {&scene.Left(), &scene.Right()}) {
      EXPECT_TRUE(pipe->destroyOutsideBound);
      // With a camera of size 5 the half height is 5 and the half width 5 * 1080 / 1920 = 2.8125.
      // The pipes add 1 on every side, giving 6 and 3.8125.
      EXPECT_FLOAT_EQ(pipe->BoundMinX, -3.8125f);
      EXPECT_FLOAT_EQ(pipe->BoundMaxX, 3.8125f);
      EXPECT_FLOAT_EQ(pipe->BoundMinY, -6);
      EXPECT_FLOAT_EQ(pipe->BoundMaxY, 6);
    }
  }
  engine::Screen::setSize(width, height);
}

// A settled drop held on the level sensor's line, so the cup reads full without pouring.
engine::GameObject& LiquidOnTheLine() {
  engine::GameObject& drop = engine::Engine::current().createObject("SettledDrop");
  drop.setActive(false);
  // Tag and layer are both needed: the level sensor counts only drops tagged "Water" on the water
  // layer.
  drop.setTag("Water");
  drop.setLayer(content::gameplay::kWaterLayer);
  // One unit to the right of the ray's start and level with the fill line, so the half-unit box
  // lies across the ray. It has no rigidbody and stays there.
  drop.transform().setPosition({content::gameplay::kSensorRayStartX + 1, content::gameplay::kFillLineY, 0});
  drop.addComponent<engine::BoxCollider>({.size = {0.5f, 0.5f}});
  drop.setActive(true);
  return drop;
}

TEST(GamePlayControl, AFullCupPoursWhiteUntilTheLevelFallsAgain) {
  GamePlayScene scene;
  scene.Load("1");
  const ElementData& drink = *scene.Manager().selectedElementData;
  // This is the template the pipe makes its drops from, so a tag changed on it reaches the drops
  // made afterwards.
  engine::GameObject& drop = *scene.Left().waterDropPrefab;
  ASSERT_EQ(drop.tag(), "Drop");
  const engine::MaterialPtr white = scene.Control().WhiteMaterial();
  engine::GameObject& liquid = LiquidOnTheLine();
  scene.Frames(62);  // 1 s of physics steps on the line, and one more step
  ASSERT_TRUE(scene.Control().checkWaterLevel->WaterLevelEnough());
  // Compares pointers: both pipes are given the one white material itself, not copies of it.
  EXPECT_EQ(scene.Left().dropMaterial, white);
  EXPECT_EQ(scene.Right().dropMaterial, white);
  EXPECT_EQ(drop.tag(), "Untagged");
  // New drops come out white.
  scene.Left().StartSpawning();
  scene.Frames(4);
  ASSERT_GT(scene.LiveDrops(), 0);
  engine::GameObject& first = *scene.Left().DropsParent()->transform().child(0);
  EXPECT_EQ(DropColor(first.getComponent<engine::SpriteRenderer>()->sharedMaterial()), engine::Color::white());
  scene.Left().StopSpawning();

  engine::destroy(liquid);
  // Three frames are 0.05 s, enough for at least two physics steps. One step that misses the
  // liquid already ends the full state.
  scene.Frames(3);
  ASSERT_FALSE(scene.Control().checkWaterLevel->WaterLevelEnough());
  EXPECT_NE(scene.Left().dropMaterial, white);
  // The left pipe takes the drink's first colour and the right pipe the second, each on a material
  // other than the white one.
  EXPECT_EQ(DropColor(scene.Left().dropMaterial), drink.color1.ToColor());
  EXPECT_EQ(DropColor(scene.Right().dropMaterial), drink.color2.ToColor());
  EXPECT_EQ(DropColor(white), engine::Color::white());  // tinted on a copy
  EXPECT_EQ(drop.tag(), "Untagged");                    // for the rest of the run
}

TEST(GamePlayControl, ReplacedMaterialsGoOnceNoDropDrawsWithThem) {
  GamePlayScene scene;
  scene.Load("1");
  // A weak pointer watches the material without keeping it alive. A shared one here would itself
  // prevent the release being tested.
  std::weak_ptr<engine::Material> unused = scene.Left().dropMaterial;
  scene.Frames(2);
  EXPECT_TRUE(unused.expired());
  // While pouring each drop takes the material of its moment and soon makes its own copy, so the
  // pipes' older materials are all released.
  scene.Left().StartSpawning();
  scene.Right().StartSpawning();
  scene.Frames(30);
  std::vector<std::weak_ptr<engine::Material>> poured{scene.Left().dropMaterial, scene.Right().dropMaterial};
  scene.Frames(30);
  // Makes sure many drops are alive. With none left to draw, the expired materials would say
  // nothing about drops having made their own copies.
  ASSERT_GT(scene.LiveDrops(), 60);
  for (const auto& material : poured) EXPECT_TRUE(material.expired());
  // A renderer that keeps one keeps it alive, until it goes.
  engine::GameObject& holder = scene.game.engine.createObject("Holder");
  holder.addComponent<engine::SpriteRenderer>().setSharedMaterial(scene.Left().dropMaterial);
  // Taken in the same frame as the holder's material: the pipe replaces its own at every step, so
  // a frame in between would watch a different one.
  std::weak_ptr<engine::Material> held = scene.Left().dropMaterial;
  scene.Frames(3);
  EXPECT_FALSE(held.expired());
  engine::destroy(holder);
  // A destroyed object goes with the next frame, and its renderer's hold on the material goes with
  // it.
  scene.Frames(1);
  EXPECT_TRUE(held.expired());
}

TEST(GamePlayControl, ResetAllPlayClearsTheSceneAndLeavesBuffetWithoutItsDrink) {
  GamePlayScene scene;
  scene.Load("3", PlayMode::Buffet);
  GamePlayControl& control = scene.Control();
  engine::GameObject* ice = scene.game.engine.resources().loadTemplate("Prefabs/Toppings/Ice1");
  ASSERT_TRUE(ice);
  // Gives the reset a topping to clear. With the cup, the drops and the ready-made drink, each
  // parent checked below then has something to lose.
  engine::instantiate(*ice, control.ToppingSpawner.get());
  control.uiManager->StartSpawner1();
  control.uiManager->StartSpawner2();
  scene.Frames(20);
  ASSERT_GT(scene.LiveDrops(), 0);
  ASSERT_EQ(control.CupAndStrawController->drinkParentTransform->transform().childCount(), 1);

  control.ResetAllPlay();
  // The pipes stop within the call itself, while the removed objects are looked for only after the
  // next frame.
  EXPECT_FALSE(scene.Left().IsSpawning());
  EXPECT_FALSE(scene.Right().IsSpawning());
  scene.Frames(1);
  EXPECT_EQ(control.ToppingSpawner->transform().childCount(), 0);
  EXPECT_EQ(control.CupSpawner->transform().childCount(), 0);
  EXPECT_EQ(scene.LiveDrops(), 0);
  // Waits half a second more to show that nothing is put back later, neither the ready-made drink
  // nor any drops.
  scene.Frames(30);
  EXPECT_EQ(control.CupAndStrawController->drinkParentTransform->transform().childCount(), 0);
  EXPECT_EQ(scene.LiveDrops(), 0);  // pouring resumes only with a new press
}

struct BuffetCase {
  const char* drinkId;
  const char* drink;
};

class Buffet : public ::testing::TestWithParam<BuffetCase> {};

TEST_P(Buffet, PlacesTheReadyMadeDrinkNumberedByTheDrinkInItsColours) {
  GamePlayScene scene;
  scene.Load(GetParam().drinkId, PlayMode::Buffet);
  const ElementData& chosen = *scene.Manager().selectedElementData;
  ASSERT_EQ(chosen.ElementId, GetParam().drinkId);
  const auto& cups = *scene.Control().CupAndStrawController;
  // The drink's id picks the ready-made drink with the same number: "3" leads to "Drink3" and "27"
  // to "Drink27".
  EXPECT_EQ(cups.DrinkPrefab().Name(), GetParam().drink);
  ASSERT_EQ(cups.drinkParentTransform->transform().childCount(), 1);
  const engine::GameObject& drink = *cups.drinkParentTransform->transform().child(0);
  EXPECT_EQ(drink.name(), std::string(GetParam().drink) + "(Clone)");
  EXPECT_EQ(drink.transform().position(), cups.drinkParentTransform->transform().position());
  std::set<const engine::Material*> materials;
  size_t renderers = 0;
  // Children 1 and 2 of the drink hold the coloured parts, for color1 and color2 in that order;
  // child 0 is not tinted by this check. Inactive renderers are included.
  for (int part = 1; part <= 2; ++part) {
    const engine::Color expected = (part == 1 ? chosen.color1 : chosen.color2).ToColor();
    for (auto* renderer : drink.transform().child(part)->getComponentsInChildren<engine::SpriteRenderer>(true)) {
      EXPECT_EQ(DropColor(renderer->sharedMaterial()), expected);
      materials.insert(renderer->sharedMaterial().get());
      ++renderers;
    }
  }
  // Guards against an empty result, for which the comparison of the two counts would hold without
  // testing anything.
  EXPECT_GT(renderers, 10u);
  EXPECT_EQ(materials.size(), renderers);  // each its own copy
  // And they keep the colours while the pipes' materials are replaced every step.
  scene.Frames(5);
  const auto* first = drink.transform().child(1)->getComponentsInChildren<engine::SpriteRenderer>(true).front();
  EXPECT_EQ(DropColor(first->sharedMaterial()), chosen.color1.ToColor());
}

INSTANTIATE_TEST_SUITE_P(GamePlayControl, Buffet,
                         ::testing::Values(BuffetCase{"3", "Drink3"}, BuffetCase{"27", "Drink27"}));

TEST(GamePlayControl, ABuffetDrinkWithoutAReadyMadeDrinkIsLoggedAndPlaysWithout) {
  GamePlayScene scene;
  engine::log::Capture capture;
  // Changes the manager's working list before the set-up uses it. Four ready-made drinks remain,
  // so drink 5 is the first without one.
  scene.Load("5", PlayMode::Buffet, [](GameManager& manager) { manager.DrinkDatas.resize(4); });
  EXPECT_TRUE(capture.contains("has no ready-made drink", engine::log::Level::Error));
  EXPECT_EQ(scene.Control().CupAndStrawController->drinkParentTransform->transform().childCount(), 0);
  EXPECT_EQ(scene.Control().CupSpawner->transform().childCount(), 1);
}

std::vector<std::string> CupButtonNames() {
  std::vector<std::string> names;
  for (const engine::GameObject* button : Find("Canvas/CupScroll/Content").transform().children())
    names.push_back(button->getComponent<ElementCup>()->Name());
  return names;
}

TEST(CupAndStrawController, ACupWhoseTemplateIsMissingGetsNoButton) {
  GamePlayScene scene;
  engine::log::Capture capture;
  scene.Load("1", PlayMode::Play, [](GameManager& manager) {
    // The changes go to a clone, so the second cup keeps its own path and still gets its button.
    auto missing = manager.CupDatas[1]->Clone();
    missing->id = "cup_gone";
    missing->prefab.path = "Prefabs/Cups/Gone";
    manager.CupDatas.push_back(missing);
  });
  EXPECT_TRUE(capture.contains("\"cup_gone\" names no cup template", engine::log::Level::Error));
  // Sorted because the shuffle leaves the buttons in no fixed order. Ten cups went in and nine
  // names come out.
  std::vector<std::string> names = CupButtonNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Cup1", "Cup2", "Cup3", "Cup4", "Cup5", "Cup6", "Cup7", "Cup8", "Cup9"}));
  // The locked cups show their ad marker.
  for (const engine::GameObject* button : Find("Canvas/CupScroll/Content").transform().children()) {
    const ElementCup& cup = *button->getComponent<ElementCup>();
    // Compares names as text, which works while the numbers have one digit: "Cup10" would sort
    // before "Cup7" and count as free.
    EXPECT_EQ(cup.IsAds(), cup.Name() >= "Cup7") << cup.Name();
    EXPECT_EQ(button->transform().find("iconAds")->activeSelf(), cup.IsAds()) << cup.Name();
    EXPECT_TRUE(button->transform().find("Picture")->getComponent<engine::Image>()->sprite) << cup.Name();
  }
}

TEST(CupAndStrawController, TheShuffleLeavesASingleCupInPlace) {
  GamePlayScene scene;
  // One cup is the smallest list to shuffle: there is nothing to swap it with, and it must still
  // get its button.
  scene.Load("1", PlayMode::Play, [](GameManager& manager) { manager.CupDatas.resize(1); });
  EXPECT_EQ(CupButtonNames(), std::vector<std::string>{"Cup1"});
}

TEST(CupAndStrawController, AStartCupMissingFromTheCatalogueIsLoggedAndLeftOut) {
  GamePlayScene scene;
  engine::log::Capture capture;
  // Removes the first cup, which is the start cup of drink "1". The set-up goes on and makes
  // buttons for the other eight.
  scene.Load("1", PlayMode::Play, [](GameManager& manager) { manager.CupDatas.erase(manager.CupDatas.begin()); });
  EXPECT_TRUE(capture.contains("No start cup is placed", engine::log::Level::Error));
  EXPECT_EQ(scene.Control().CupSpawner->transform().childCount(), 0);
  EXPECT_EQ(CupButtonNames().size(), 8u);
}

TEST(CupAndStrawController, InitStrawBindsEveryStrawOfTheCatalogueWhenCalled) {
  GamePlayScene scene;
  scene.Load();
  const engine::GameObject& list = *scene.Control().listStraw->transform().find("Content");
  EXPECT_EQ(list.transform().childCount(), 0);  // nothing calls it
  scene.Control().CupAndStrawController->InitStraw();
  ASSERT_EQ(list.transform().childCount(), 6);
  const engine::GameObject& last = *list.transform().child(5);
  // The sixth child holds Straw6, so straws keep the catalogue's order, unlike the cups. The last
  // is locked and shows its ad marker; the first is free.
  EXPECT_EQ(last.getComponent<ElementStraw>()->StrawTemplate().path, "Prefabs/Straws/Straw6");
  EXPECT_TRUE(last.transform().find("iconAds")->activeSelf());
  EXPECT_FALSE(list.transform().child(0)->transform().find("iconAds")->activeSelf());
}

TEST(StartGamePlay, AnUnknownDrinkIsLoggedAndTheFirstDrinkIsMade) {
  GamePlayScene scene;
  // The first scene runs before the capture begins, so the log checked below starts with the
  // request for the unknown drink.
  scene.StartFirstScene();
  engine::log::Capture capture;
  scene.Load("99", PlayMode::Drink);
  EXPECT_TRUE(capture.contains("No drink has the id \"99\"", engine::log::Level::Error));
  EXPECT_EQ(scene.game.engine.scenes().activeSceneName(), "GamePlay");
  // Only the drink falls back to the first one; the requested mode is kept.
  EXPECT_EQ(scene.Manager().selectedElementData->ElementId, "1");
  EXPECT_EQ(scene.Manager().playMode, PlayMode::Drink);
  // Mode names must match exactly, in lower case; another spelling gives no mode instead of a
  // default.
  EXPECT_EQ(content::playModeFromName("buffet"), PlayMode::Buffet);
  EXPECT_EQ(content::playModeFromName("Buffet"), std::nullopt);
}

}  // namespace
