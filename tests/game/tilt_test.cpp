// Tilt physics: the gravity and Tilting flag the phone's tilt gives (worked out once per physics
// step for every object), candies and ice cubes entering settled liquid, ice against the cup, and
// the off-screen rule with its three-second grace and the eating sound.
#include "tests/game/gameplay_world.h"

#include "game/CheckSinkIn.h"

#include <vector>

namespace {

using game_testing::GameplayWorld;
using game_testing::kToppingLayer;
using game_testing::kWaterLayer;

void ExpectVec(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(TiltTable, GravityAndTiltFollowTheReading) {
  struct Case {
    const char* what;
    engine::Vec3 reading;
    bool tilted;
    engine::Vec2 gravity;
  };
  const float len = engine::Vec3{0.25f, 0.05f, -0.97f}.length();
  const std::vector<Case> cases = {
      {"upright", {0, -1, 0}, false, {0, -20}},
      {"flat, face up", {0, 0, -1}, true, {0, 20.f / 1.5f}},
      {"on its side", {-1, 0, 0}, true, {-20, 3}},
      {"leaning a little", {0.25f, -0.97f, 0}, false, {0, -20}},
      {"leaning back and sideways",
       {0.25f, 0.05f, -0.97f},
       true,
       {0.25f / len * 20, (0.05f + 0.97f) / len / 1.5f * 20}},
      {"free fall", {1e-6f, 0, 0}, false, {0, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TiltController::Tilt tilt = TiltController::TiltFor(c.reading);
    EXPECT_EQ(tilt.tilted, c.tilted);
    ExpectVec(tilt.gravity, c.gravity);
  }
  EXPECT_EQ(TiltController::TiltFor({1e-6f, 0, 0}).acceleration, engine::Vec3{});
}

TEST(TiltTable, FloatingForceFollowsTheTiltOrPushesDown) {
  ExpectVec(TiltController::FloatForce({0, -1, 0}, -15), {0, -15});
  ExpectVec(TiltController::FloatForce({0, 0.5f, -0.5f}, -15), {0, 15 * 1.f / 1.5f});
  ExpectVec(TiltController::FloatForce({-0.95f, 0.3f, 0}, -15), {-0.95f * 15, 45});
  ExpectVec(TiltController::FloatForce({0, 0, -1}, -15), {0, -15});  // flat: ay is not above 0
}

// Records a body's velocity in the physics step after every controller has run, before the world steps.
class StepProbe : public engine::Behaviour<StepProbe> {
 public:
  engine::Ref<engine::Rigidbody> body;
  std::vector<engine::Vec2> velocities;
  void fixedUpdate() override {
    if (body) velocities.push_back(body->velocity());
  }
  void visitRefs(engine::RefVisitor& v) override { v(body); }
};

class Tilt : public GameplayWorld {
 protected:
  engine::GameObject& Topping(ToppingType type, engine::Vec2 at) {
    auto& o = game.engine.createObject(std::string(ToppingTypeName(type)));
    o.setActive(false);
    o.setLayer(type == ToppingType::Water ? kWaterLayer : kToppingLayer);
    o.transform().setPosition({at.x, at.y, 0});
    o.addComponent<engine::Rigidbody>().setGravityScale(0);
    o.addComponent<engine::CircleCollider>({.radius = 0.2f});
    o.addComponent<engine::SpriteRenderer>().setSprite(game_testing::DotSprite());
    auto& tilt = o.addComponent<TiltController>();
    tilt.ToppingType = type;
    if (type == ToppingType::Ice) {
      auto& sensor = game.engine.createObject("sink", &o);
      sensor.addComponent<engine::CircleCollider>({.radius = 0.2f, .isTrigger = true});
      tilt.SetCheckSinkIn(&sensor.addComponent<CheckSinkIn>());
    }
    o.setActive(true);
    return o;
  }
  // Settled liquid (tagged "Water") or a fresh drop around the origin; dynamic so it can take a push.
  engine::GameObject& Liquid(const char* tag = "Water", float size = 4) {
    auto& o = game.engine.createObject("liquid");
    o.setActive(false);
    o.setLayer(kWaterLayer);
    o.setTag(tag);
    o.addComponent<engine::Rigidbody>().setGravityScale(0);
    o.addComponent<engine::BoxCollider>({.size = {size, size}});
    o.setActive(true);
    return o;
  }
  StepProbe& Probe(engine::GameObject& target) {
    auto& probe = game.engine.createObject("probe").addComponent<StepProbe>();
    probe.body = target.getComponent<engine::Rigidbody>();
    return probe;
  }
  // The effect source's loop flag goes off with each one-shot the sound manager plays on it.
  void ArmOneShotCheck() { music->effectSource->setLoop(true); }
  bool OneShotPlayed() const { return !music->effectSource->loop(); }
};

TEST_F(Tilt, EveryStepTakesItsTiltFromTheCurrentReadingWhileDropsKeepArriving) {
  WaterSpawner& pipe = AddPipe("pipe", {0, 0});
  pipe.timeBetweenSpawning = 0;
  frames(1);
  pipe.StartSpawning();
  engine::Input::setAcceleration({0, 0, -1});
  frames(1);  // the first drops come in this frame's update, after its physics step
  for (int i = 0; i < 30; ++i) {
    frames(1);  // new drops start in every step
    ExpectVec(engine::Physics2D::gravity(), {0, 20.f / 1.5f});
    ASSERT_TRUE(control->Tilting) << i;
  }
  engine::Input::setAcceleration({0, -1, 0});
  frames(1);
  ExpectVec(engine::Physics2D::gravity(), {0, -20});
  EXPECT_FALSE(control->Tilting);
}

TEST_F(Tilt, CandyEnteringSettledLiquidSlowsSinksAndClinksWhenStillFast) {
  struct Case {
    const char* tag;
    float speed;
    bool sinks;
    float after;
    bool sound;
  };
  for (const Case& c : {Case{"Water", 10, true, 2, true}, Case{"Water", 4, true, 0.8f, false},
                        Case{"Untagged", 10, false, 10, false}}) {
    SCOPED_TRACE(c.speed);
    engine::GameObject& liquid = Liquid(c.tag);
    engine::GameObject& candy = Topping(ToppingType::Candy, {0, 0});
    StepProbe& probe = Probe(candy);
    candy.getComponent<engine::Rigidbody>()->setVelocity({0, -c.speed});
    ArmOneShotCheck();
    frames(1);
    ASSERT_EQ(probe.velocities.size(), 1u);
    ExpectVec(probe.velocities[0], {0, -c.after});
    auto* tilt = candy.getComponent<TiltController>();
    EXPECT_EQ(tilt->IsSinkIn(), c.sinks);
    EXPECT_FLOAT_EQ(candy.getComponent<engine::Rigidbody>()->gravityScale(), c.sinks ? 0.5f : 0.f);
    EXPECT_EQ(OneShotPlayed(), c.sound);
    // The drop the candy falls into is pushed along by twice its velocity, settled or not.
    const engine::Rigidbody* pushed = liquid.getComponent<engine::Rigidbody>();
    ExpectVec(pushed->velocity(), {0, -2 * c.speed / pushed->mass()}, 1e-3f);
    for (engine::GameObject* o : {&liquid, &candy, &probe.gameObject()}) game.engine.destroy(*o);
    frames(1);
  }
}

TEST_F(Tilt, IceCubeSlowsSettlesThenFloatsOnTheForceWhileItsTriggerTouchesLiquid) {
  engine::GameObject& liquid = Liquid("Water", 20);  // deep enough to hold the sinking cube for the test
  engine::GameObject& ice = Topping(ToppingType::Ice, {0, 0});
  auto* body = ice.getComponent<engine::Rigidbody>();
  auto* tilt = ice.getComponent<TiltController>();
  StepProbe& probe = Probe(ice);
  body->setVelocity({0, -10});
  ArmOneShotCheck();
  frames(1);
  EXPECT_TRUE(tilt->IsSinkIn());
  ExpectVec(probe.velocities.back(), {0, -10 * 0.35f * 0.2f});
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.7f);
  EXPECT_TRUE(OneShotPlayed());

  frames(28);  // 0.56 s after entry: still settling
  EXPECT_FALSE(tilt->IsRising());
  frames(3);
  ASSERT_TRUE(tilt->IsRising());
  EXPECT_FLOAT_EQ(body->drag(), 3);
  probe.velocities.clear();
  frames(1);
  ExpectVec(probe.velocities.back(), {0, 0});  // stopped dead

  // Upright with the default strength the force pushes down by 15: compare a step with the trigger
  // in the liquid to one without.
  auto stepChange = [&] {
    probe.velocities.clear();
    frames(2);
    return probe.velocities[1].y - probe.velocities[0].y;
  };
  frames(2);
  const float inLiquid = stepChange();
  EXPECT_TRUE(tilt->CheckSinkIn(ice.transform()));
  liquid.setActive(false);
  frames(1);
  EXPECT_FALSE(tilt->CheckSinkIn(ice.transform()));
  const float outOfLiquid = stepChange();
  const float push = 15 / body->mass() * game_testing::kStep;
  EXPECT_NEAR(outOfLiquid - inLiquid, push, push * 0.15f);
}

TEST_F(Tilt, OnlyAnIceCubeHittingTheCupFastClinks) {
  auto& cup = game.engine.createObject("Cup");
  cup.setTag("Cup");
  auto& wall = game.engine.createObject("wall", &cup);
  auto& cupWall = wall.addComponent<engine::BoxCollider>();
  auto& loose = game.engine.createObject("loose").addComponent<engine::BoxCollider>();
  struct Case {
    ToppingType type;
    engine::Collider* other;
    float speed;
    bool clink;
  };
  for (const Case& c : {Case{ToppingType::Ice, &cupWall, 3, true}, Case{ToppingType::Ice, &cupWall, 2, false},
                        Case{ToppingType::Ice, &loose, 3, false}, Case{ToppingType::Candy, &cupWall, 3, false}}) {
    SCOPED_TRACE(c.speed);
    engine::GameObject& topping = Topping(c.type, {0, 20});
    frames(1);
    music->effectSource->stop();
    topping.getComponent<engine::Rigidbody>()->setVelocity({0, -c.speed});
    topping.getComponent<TiltController>()->onCollisionEnter(
        {.collider = c.other, .gameObject = &c.other->gameObject()});
    EXPECT_EQ(music->effectSource->isPlaying() && music->effectSource->clip() == music->dropToCup, c.clink);
    game.engine.destroy(topping);
  }
}

TEST_F(Tilt, OffScreenObjectsGoAfterThreeSecondsAndToppingsEatenWhileTiltedSound) {
  struct Case {
    ToppingType type;
    bool flat;
    bool eating;
  };
  for (const Case& c : {Case{ToppingType::Candy, true, true}, Case{ToppingType::Candy, false, false},
                        Case{ToppingType::Water, true, false}}) {
    SCOPED_TRACE(testing::Message() << ToppingTypeName(c.type) << (c.flat ? " flat" : " upright"));
    engine::Input::setAcceleration(c.flat ? engine::Vec3{0, 0, -1} : engine::Vec3{0, -1, 0});
    music->soundEatSource->stop();
    const engine::Ref<engine::GameObject> outside = &Topping(c.type, {100, 0});
    const engine::Ref<engine::GameObject> inside = &Topping(c.type, {0, 0});
    frames(1);  // started, and so made dynamic: held still in view from here on
    inside->getComponent<engine::Rigidbody>()->setBodyType(engine::BodyType::Kinematic);
    frames(144);  // 2.9 s
    ASSERT_TRUE(outside);
    EXPECT_FALSE(music->soundEatSource->isPlaying());
    frames(10);
    EXPECT_FALSE(outside);
    EXPECT_EQ(music->soundEatSource->isPlaying(), c.eating);
    ASSERT_TRUE(inside);
    game.engine.destroy(*inside);
    frames(1);
  }
}

// The tilt of a step is kept per engine: a new engine's first step reads its own accelerometer.
TEST(TiltAcrossEngines, ANewEngineNeverReusesTheLastEnginesTilt) {
  for (const engine::Vec3 reading : {engine::Vec3{0, 0, -1}, engine::Vec3{0, -1, 0}}) {
    engine::testing::TempFolder folder;
    game_testing::GameEngine game(folder.path());
    engine::PhysicsSystem physics(game.engine);
    engine::SceneManager::registerScene("GameplayTest", [] {});
    game.engine.start("GameplayTest");
    engine::Input::setAcceleration(reading);
    game.engine.createObject("drop").addComponent<TiltController>();
    game.engine.frame(game_testing::kStep);
    ExpectVec(engine::Physics2D::gravity(), TiltController::TiltFor(reading).gravity);
  }
}

}  // namespace
