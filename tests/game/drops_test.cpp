// The liquid: pipes pouring drops within a budget with the pouring loop, drops ending by time or by
// leaving the bounds (the drinking sound at most once per clip length), colours mixing at contact
// start, and the level sensor that needs a second of settled liquid on the fill line.
#include "tests/game/gameplay_world.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using game_testing::GameplayWorld;
using game_testing::kWaterLayer;

class Pipes : public GameplayWorld {};

TEST_F(Pipes, PourEndsAfter1002DropsAndTheNextPourCountsFromOne) {
  WaterSpawner& pipe = AddPipe("pipe", {0, 0});
  pipe.timeBetweenSpawning = 0;      // a tick every frame
  pipe.destroyAfterSeconds = 0.05f;  // few drops alive at a time keep the test fast
  frames(1);
  pipe.StartSpawning();
  frames(1);
  EXPECT_EQ(pipe.DropsParent()->transform().children().front()->name(), "Drop 1");
  EXPECT_TRUE(music->IsLoopingSound());
  EXPECT_TRUE(music->waterSource->isPlaying());
  EXPECT_FALSE(control->raiseUp);
  frames(333);
  EXPECT_TRUE(pipe.IsSpawning());
  EXPECT_EQ(pipe.SpawnedDrops(), 1002);
  EXPECT_EQ(pipe.DropsParent()->transform().children().back()->name(), "Drop 1002");
  frames(1);  // the budget is tested at the next tick
  EXPECT_FALSE(pipe.IsSpawning());
  EXPECT_EQ(pipe.SpawnedDrops(), 0);
  EXPECT_FALSE(music->IsLoopingSound());
  EXPECT_FALSE(music->waterSource->isPlaying());
  EXPECT_TRUE(control->raiseUp);
  frames(5);
  EXPECT_EQ(DropCount(pipe), 0);

  pipe.StartSpawning();
  frames(1);
  EXPECT_EQ(pipe.DropsParent()->transform().children().back()->name(), "Drop 3");
  EXPECT_TRUE(music->IsLoopingSound());
}

TEST_F(Pipes, ReleasingOnePipeStopsTheLoopUntilTheOtherPipesNextTick) {
  WaterSpawner& left = AddPipe("left", {-1, 0});
  WaterSpawner& right = AddPipe("right", {1, 0});
  left.timeBetweenSpawning = right.timeBetweenSpawning = 50;  // a tick every fourth frame
  frames(1);
  left.StartSpawning();
  right.StartSpawning();
  frames(4);
  ASSERT_TRUE(music->waterSource->isPlaying());
  left.StopSpawning();
  EXPECT_FALSE(music->IsLoopingSound());
  EXPECT_FALSE(music->waterSource->isPlaying());
  frames(3);
  EXPECT_FALSE(music->IsLoopingSound());
  frames(1);
  EXPECT_TRUE(music->IsLoopingSound());
  EXPECT_TRUE(music->waterSource->isPlaying());

  // Leaving the scene with the control held: the destroyed pipe ends the loop.
  game.engine.destroy(left.gameObject());
  game.engine.destroy(right.gameObject());
  frames(1);
  EXPECT_FALSE(music->IsLoopingSound());
  EXPECT_FALSE(music->waterSource->isPlaying());
}

TEST_F(Pipes, ResetForgetsTheDropsAtOnceAndAMissingParentIsMadeAgain) {
  WaterSpawner& pipe = AddPipe("pipe", {0, 0});
  pipe.timeBetweenSpawning = 0;
  frames(1);
  pipe.StartSpawning();
  frames(2);
  const engine::Ref<engine::GameObject> first = pipe.DropsParent();
  ASSERT_EQ(DropCount(pipe), 6);

  // Reset and a new press within one frame: the new pour gets a parent of its own.
  pipe.Reset();
  EXPECT_FALSE(pipe.DropsParent());
  pipe.StartSpawning();
  const engine::Ref<engine::GameObject> second = pipe.DropsParent();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  frames(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(DropCount(pipe), 6);

  // Pressing again while pouring changes nothing; removing the parent mid-pour is repaired.
  pipe.StartSpawning();
  EXPECT_EQ(pipe.DropsParent(), second);
  game.engine.destroy(*second);
  frames(2);
  ASSERT_TRUE(pipe.DropsParent());
  EXPECT_NE(pipe.DropsParent(), second);
  EXPECT_EQ(DropCount(pipe), 3);  // the tick before the parent went poured into it
  EXPECT_EQ(pipe.SpawnedDrops(), 12);
}

TEST_F(Pipes, LifetimeZeroEndsEachDropAtOnceAndMinusOneNever) {
  for (const float lifetime : {0.f, -1.f}) {
    SCOPED_TRACE(lifetime);
    WaterSpawner& pipe = AddPipe("pipe", {0, 0});
    pipe.timeBetweenSpawning = 0;
    pipe.dropGravityScale = 0;
    pipe.destroyAfterSeconds = lifetime;
    frames(1);  // Initialize writes the lifetime into the template
    pipe.StartSpawning();
    frames(100);
    EXPECT_EQ(pipe.SpawnedDrops(), 300);
    EXPECT_EQ(DropCount(pipe), lifetime == 0 ? 3 : 300);  // only the drops of this frame's tick are left
    pipe.Reset();
    game.engine.destroy(pipe.gameObject());
    frames(1);
  }
}

// A drop carrying only its destroyer: the bounds of a 1080x1920 screen with a camera of size 5.
TEST_F(Pipes, DropsBeyondABoundGoAtTheEndOfTheFrame) {
  struct Case {
    engine::Vec2 at;
    bool stays;
  };
  const std::vector<Case> cases = {{{0, 0}, true},       {{3.8f, 5.9f}, true}, {{3.82f, 0}, false},
                                   {{-3.82f, 0}, false}, {{0, 6.01f}, false},  {{0, -6.01f}, false}};
  std::vector<engine::Ref<engine::GameObject>> drops;
  for (const Case& c : cases) {
    auto& drop = game.engine.createObject("drop");
    drop.transform().setPosition({c.at.x, c.at.y, 0});
    auto& destroyer = drop.addComponent<DropDestroyer>();
    destroyer.destroyOutsideBound = true;
    destroyer.minX = -3.8125f;
    destroyer.maxX = 3.8125f;
    destroyer.minY = -6;
    destroyer.maxY = 6;
    drops.emplace_back(&drop);
  }
  frames(1);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(static_cast<bool>(drops[i]), cases[i].stays) << cases[i].at.x << ", " << cases[i].at.y;
}

// Drops stream out of small bounds for 4 s: while the phone lies flat each drinking sound follows
// the previous one after one clip length; upright nothing is heard.
TEST_F(Pipes, DrinkingSoundPlaysOncePerClipLengthWhileTilted) {
  engine::Physics2D::setLayerCollision(kWaterLayer, kWaterLayer, false);
  const float clip = music->drinking->lengthSeconds();
  ASSERT_GT(clip, 0.1f);
  for (const bool flat : {true, false}) {
    SCOPED_TRACE(flat);
    engine::Input::setAcceleration(flat ? engine::Vec3{0, 0, -1} : engine::Vec3{0, -1, 0});
    WaterSpawner& pipe = AddPipe("pipe", {0, 0});
    pipe.timeBetweenSpawning = 0;
    pipe.destroyOutsideBound = true;
    pipe.BoundMinX = pipe.BoundMinY = -0.5f;
    pipe.BoundMaxX = pipe.BoundMaxY = 0.5f;
    frames(1);
    pipe.StartSpawning();
    std::vector<double> plays;
    float before = music->DrinkingCooldown();
    for (int i = 0; i < 200; ++i) {
      frames(1);
      if (music->DrinkingCooldown() > before) plays.push_back(game.engine.time().unscaledTime);
      before = music->DrinkingCooldown();
    }
    EXPECT_EQ(control->Tilting, flat);
    EXPECT_LT(DropCount(pipe), 60);  // the stream keeps leaving
    if (!flat) {
      EXPECT_TRUE(plays.empty());
    } else {
      ASSERT_GE(plays.size(), 2u);
      EXPECT_NEAR(static_cast<double>(plays.size()), 4.0 / clip, 1.5);
      for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], clip - 1e-4);
        EXPECT_LE(plays[i] - plays[i - 1], clip + 2 * game_testing::kStep);
      }
    }
    pipe.Reset();
    game.engine.destroy(pipe.gameObject());
    frames(1);
  }
}

class ColorMix : public GameplayWorld {
 protected:
  // A started drop of that colour, resting where no other drop touches it.
  engine::GameObject& Drop(engine::Color color, engine::Vec2 at) {
    auto& drop = game.engine.instantiate(DropTemplate(), engine::Vec3{at.x, at.y, 0}, 0);
    drop.getComponent<engine::Rigidbody>()->setGravityScale(0);
    drop.getComponent<engine::SpriteRenderer>()->setSharedMaterial(
        materials.emplace_back(game_testing::DropMaterial(color)));
    return drop;
  }
  static engine::Color ColorOf(engine::GameObject& drop) {
    return drop.getComponent<engine::SpriteRenderer>()->material()->getColor(engine::kDropColorProperty);
  }
  static void Touch(engine::GameObject& self, engine::GameObject& other) {
    const engine::Collision contact{.collider = other.getComponent<engine::CircleCollider>(), .gameObject = &other};
    self.getComponent<DropColorMixer>()->onCollisionEnter(contact);
  }
  static void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
  }
  std::vector<engine::MaterialPtr> materials;
};

TEST_F(ColorMix, TheDropHandlingTheContactFirstDecidesTheMix) {
  struct Case {
    bool redFirst;
    engine::Color both;
  };
  for (const Case& c : {Case{true, {0.25f, 0, 0.75f, 0}}, Case{false, {0.75f, 0, 0.25f, 0}}}) {
    SCOPED_TRACE(c.redFirst);
    engine::GameObject& red = Drop({1, 0, 0, 1}, {-2, 0});
    engine::GameObject& blue = Drop({0, 0, 1, 1}, {2, 0});
    frames(1);
    if (c.redFirst) {
      Touch(red, blue);
      ExpectColor(ColorOf(red), {0.5f, 0, 0.5f, 0});
      ExpectColor(ColorOf(blue), {0.5f, 0, 0.5f, 0});
      Touch(blue, red);
    } else {
      Touch(blue, red);
      Touch(red, blue);
    }
    ExpectColor(ColorOf(red), c.both);
    ExpectColor(ColorOf(blue), c.both);
    // Each drop changed its own copy: the materials it was given keep their colours.
    ExpectColor(materials[materials.size() - 2]->getColor(engine::kDropColorProperty), {1, 0, 0, 1});
    ExpectColor(materials.back()->getColor(engine::kDropColorProperty), {0, 0, 1, 1});
    game.engine.destroy(red);
    game.engine.destroy(blue);
    frames(1);
  }
}

TEST_F(ColorMix, SameColoursOtherLayersAndSwitchedOffMixersChangeNothing) {
  engine::GameObject& a = Drop({1, 0, 0, 1}, {-2, 0});
  engine::GameObject& b = Drop({1, 0, 0, 1}, {2, 0});
  engine::GameObject& c = Drop({0, 0, 1, 1}, {0, 3});
  frames(1);
  Touch(a, b);
  ExpectColor(ColorOf(a), {1, 0, 0, 1});
  ExpectColor(ColorOf(b), {1, 0, 0, 1});
  a.getComponent<DropColorMixer>()->mixColors = false;
  Touch(a, c);
  ExpectColor(ColorOf(c), {0, 0, 1, 1});
  c.setLayer(0);
  Touch(b, c);
  ExpectColor(ColorOf(b), {1, 0, 0, 1});
  ExpectColor(ColorOf(c), {0, 0, 1, 1});
}

TEST_F(ColorMix, RealContactMixesBothDrops) {
  engine::GameObject& red = Drop({1, 0, 0, 1}, {-0.5f, 0});
  engine::GameObject& blue = Drop({0, 0, 1, 1}, {0.5f, 0});
  frames(1);
  red.getComponent<engine::Rigidbody>()->setVelocity({5, 0});
  blue.getComponent<engine::Rigidbody>()->setVelocity({-5, 0});
  frames(15);
  const engine::Color mixed = ColorOf(red);
  ExpectColor(ColorOf(blue), mixed);
  EXPECT_EQ(mixed.a, 0);
  EXPECT_NEAR(mixed.r + mixed.b, 1, 1e-6f);
  EXPECT_NEAR(std::abs(mixed.r - mixed.b), 0.5f, 1e-6f);  // (0.25, 0.75) one way or the other
}

class Sensor : public GameplayWorld {
 protected:
  void SetUp() override {
    rayPoint->transform().setPosition({0, 0, 0});
    liquid = &Liquid(kWaterLayer, "Water");
  }
  // A drop lying 5 units right of the ray's start; inactive until a step needs it.
  engine::GameObject& Liquid(int layer, const char* tag) {
    auto& drop = game.engine.createObject("drop");
    drop.setActive(false);
    drop.setLayer(layer);
    drop.setTag(tag);
    drop.transform().setPosition({5, 0, 0});
    drop.addComponent<engine::CircleCollider>({.radius = 0.2f});
    return drop;
  }
  // n physics steps with the drop on the fill line, or away from it.
  void Steps(int n, bool seen) {
    liquid->setActive(seen);
    frames(n);
  }
  engine::GameObject* liquid = nullptr;
};

TEST_F(Sensor, FullAfterOneSecondOfSettledLiquidAndAMissStartsTheCountAgain) {
  Steps(49, true);  // 0.98 s
  EXPECT_FALSE(level->WaterLevelEnough());
  Steps(1, false);
  Steps(49, true);
  EXPECT_FALSE(level->WaterLevelEnough());
  Steps(2, true);
  EXPECT_TRUE(level->WaterLevelEnough());
  Steps(1, false);
  EXPECT_FALSE(level->WaterLevelEnough());
}

TEST_F(Sensor, OnlySettledDropsOnTheWaterLayerCount) {
  for (const auto& [layer, tag] : {std::pair{kWaterLayer, "Untagged"}, std::pair{0, "Water"}}) {
    SCOPED_TRACE(tag);
    game.engine.destroy(*liquid);
    liquid = &Liquid(layer, tag);
    Steps(60, true);
    EXPECT_FALSE(level->WaterLevelEnough());
  }
}

}  // namespace
