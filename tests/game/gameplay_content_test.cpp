// The gameplay scene's content: cups that hold the liquid up to the sensor's line, the collision
// matrix (toppings through the drops, onto the cups), ice that floats and candy that sinks, and the
// liquid's own view, which leaves drops leaving the screen to the bounds rule.
#include "content/data/pipe_settings.h"
#include "content/templates/templates.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/CheckWaterLevel.h"
#include "game/TiltController.h"
#include "tests/game/gameplay_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

namespace layout = content::gameplay;
using game_testing::GamePlayScene;

TEST(GamePlayContent, CupsAreThickWalledUnderACupTaggedRootWithTheFillLineInside) {
  GamePlayScene scene;
  scene.StartFirstScene();
  auto& resources = scene.game.engine.resources();
  for (const content::CupDesign& design : content::cupDesigns()) {
    SCOPED_TRACE(std::string(design.name));
    engine::GameObject* cup = resources.loadTemplate("Prefabs/Cups/" + std::string(design.name));
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->tag(), "Cup");
    ASSERT_TRUE(cup->getComponent<engine::SpriteRenderer>());
    EXPECT_TRUE(cup->getComponent<engine::SpriteRenderer>()->sprite());
    EXPECT_FALSE(cup->getComponent<engine::Collider>());  // colliders sit on children, as the ice's clink needs
    int walls = 0;
    for (const engine::GameObject* wall : cup->transform().children()) {
      const auto* box = wall->getComponent<engine::BoxCollider>();
      ASSERT_TRUE(box);
      EXPECT_GE(box->size().y, 0.3f);  // across the wall; along it a short segment of a curve
      EXPECT_EQ(wall->layer(), layout::kCupLayer);
      ++walls;
    }
    EXPECT_GE(walls, 3);
    // The sensor's line crosses the inside between its bottom and the top of its walls.
    float bottom = 1e9f, top = -1e9f;
    for (engine::Vec2 p : content::cupInside(design)) {
      bottom = std::min(bottom, p.y + cup->transform().localPosition().y);
      top = std::max(top, p.y + cup->transform().localPosition().y);
    }
    EXPECT_LT(bottom + 1.5f, layout::kFillLineY);
    EXPECT_GT(top - 0.2f, layout::kFillLineY);
    EXPECT_GT(bottom - content::kCupBottomThickness, -layout::kCameraSize);  // on screen
    EXPECT_LT(top, content::loadPipeSettings().leftNozzle.y - 0.3f);         // below the pipes
  }
}

TEST(GamePlayContent, TheCollisionMatrixLetsToppingsThroughTheDropsOntoTheCups) {
  GamePlayScene scene;
  scene.Load();
  const engine::PhysicsWorld& world = scene.physics.world();
  EXPECT_FALSE(world.layersCollide(layout::kToppingLayer, layout::kWaterLayer));
  EXPECT_TRUE(world.layersCollide(layout::kToppingLayer, layout::kCupLayer));
  EXPECT_TRUE(world.layersCollide(layout::kToppingLayer, layout::kToppingLayer));
  EXPECT_TRUE(world.layersCollide(layout::kWaterLayer, layout::kCupLayer));
  EXPECT_TRUE(world.layersCollide(layout::kWaterLayer, layout::kWaterLayer));
  EXPECT_TRUE(world.layersCollide(layout::kToppingSensorLayer, layout::kWaterLayer));
  for (int other : {0, layout::kCupLayer, layout::kToppingLayer, layout::kToppingSensorLayer})
    EXPECT_FALSE(world.layersCollide(layout::kToppingSensorLayer, other)) << other;
}

// The highest settled drop's top in the cup, world y.
float LiquidTop(GamePlayScene& scene) {
  float top = -10;
  for (WaterSpawner* pipe : {&scene.Left(), &scene.Right()})
    if (engine::GameObject* drops = pipe->DropsParent().get())
      for (engine::GameObject* drop : drops->transform().children())
        if (drop->compareTag("Water") && std::fabs(drop->transform().position().x) < 1)
          top = std::max(top, drop->transform().position().y);
  return top;
}

TEST(GamePlayContent, IceFloatsAtTheSurfaceAndCandySinksToTheBottom) {
  GamePlayScene scene;
  scene.Load("1");
  scene.Left().StartSpawning();
  scene.Right().StartSpawning();
  scene.Frames(60 * 7);
  scene.Left().StopSpawning();
  scene.Right().StopSpawning();
  scene.Frames(60 * 2);
  const float surface = LiquidTop(scene);
  const engine::GameObject& cup = *scene.Control().CupSpawner->transform().child(0);
  const float bottom = cup.transform().position().y - 1.6f;  // Cup1's inside starts just above
  ASSERT_GT(surface, bottom + 1.5f);

  auto& resources = scene.game.engine.resources();
  engine::GameObject& ice = engine::instantiate(*resources.loadTemplate("Prefabs/Toppings/Ice1"), {0.4f, 2.2f, 0}, 0);
  engine::GameObject& candy =
      engine::instantiate(*resources.loadTemplate("Prefabs/Toppings/Candy1"), {-0.4f, 2.2f, 0}, 0);
  scene.Frames(60 * 4);
  EXPECT_TRUE(ice.getComponent<TiltController>()->IsRising());
  EXPECT_NEAR(ice.transform().position().y, surface, 0.45f);
  EXPECT_TRUE(candy.getComponent<TiltController>()->IsSinkIn());
  EXPECT_LT(candy.transform().position().y, bottom + 0.6f);  // through the drops, onto the cup
}

TEST(GamePlayContent, DropsLeavingTheScreenWhileTiltedGoByTheBoundsNotByTheViewRule) {
  GamePlayScene scene;
  scene.Load("4");
  scene.Left().StartSpawning();
  scene.Right().StartSpawning();
  scene.Frames(60 * 4);
  scene.Left().StopSpawning();
  scene.Right().StopSpawning();
  scene.Frames(60 * 3);  // every drop past its first three seconds
  ASSERT_GT(scene.LiveDrops(), 300);

  engine::Input::setAcceleration({0, 0, -1});  // flat on the table: the liquid runs off the top
  std::map<const engine::GameObject*, float> lastHeight;
  int gone = 0;
  float lowestExit = 100;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    scene.Frames(1);
    std::map<const engine::GameObject*, float> now;
    for (WaterSpawner* pipe : {&scene.Left(), &scene.Right()})
      if (engine::GameObject* drops = pipe->DropsParent().get())
        for (engine::GameObject* drop : drops->transform().children()) now[drop] = drop->transform().position().y;
    for (const auto& [drop, y] : lastHeight)
      if (!now.contains(drop)) {
        ++gone;
        lowestExit = std::min(lowestExit, y);
      }
    lastHeight = std::move(now);
  }
  EXPECT_GT(gone, 300);
  // Last seen within a frame's fall of the top bound (6), well past the screen's edge (5).
  EXPECT_GT(lowestExit, 5.6f);
}

}  // namespace
