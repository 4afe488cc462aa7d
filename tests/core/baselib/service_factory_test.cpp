// The locator: singletons made once and only when asked, transients made every time, what a
// reset keeps, and scene-component services on their own objects.
#include "core/baselib/MessageRouter.h"
#include "core/baselib/ServiceFactory.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace {

struct Counted {
  static inline int made = 0;
  Counted() { ++made; }
};
struct IShape {
  virtual ~IShape() = default;
};
struct Square : IShape {};

class Panel : public engine::Behaviour<Panel> {};

class ScenePart : public engine::Behaviour<ScenePart>, public IMultiSceneSingleton {
 public:
  int steps = 0;
  engine::Routine HandleNewSceneLoaded() override {
    ++steps;
    co_await engine::nextFrame();
    ++steps;
  }
};

// A locator of its own, so that what other tests made in the process-wide one does not count.
class Locator : public ::testing::Test {
 protected:
  ServiceFactory factory;
};

TEST_F(Locator, SingletonsAreMadeOnceOnDemandAndTransientsEveryTime) {
  EXPECT_FALSE(factory.Resolve<Counted>());  // not registered
  factory.RegisterSingleton<Counted>();
  Counted::made = 0;
  EXPECT_FALSE(factory.Resolve<Counted>(true));
  EXPECT_EQ(Counted::made, 0);
  const auto first = factory.Resolve<Counted>();
  EXPECT_EQ(factory.Resolve<Counted>(), first);
  EXPECT_EQ(factory.Resolve<Counted>(true), first);
  EXPECT_EQ(Counted::made, 1);

  factory.RegisterTransient<IShape, Square>();
  const std::shared_ptr<IShape> a = factory.Resolve<IShape>();
  ASSERT_TRUE(a);
  EXPECT_NE(a, factory.Resolve<IShape>());
  EXPECT_TRUE(dynamic_cast<Square*>(a.get()));

  auto given = std::make_shared<Square>();
  factory.RegisterSingleton(given);
  EXPECT_EQ(factory.Resolve<Square>(), given);
}

TEST_F(Locator, ResetKeepsOnlyCreatedMultiSceneSingletons) {
  factory.RegisterTransient<IShape, Square>();
  factory.RegisterSingleton<Counted>();
  factory.Resolve<Counted>();
  factory.Reset();
  EXPECT_TRUE(factory.IsEmpty());
  EXPECT_FALSE(factory.Resolve<Counted>());

  factory.RegisterSingleton<MessageRouter>();
  const auto router = factory.Resolve<MessageRouter>();
  factory.RegisterSingleton<Counted>();
  factory.Reset();
  EXPECT_FALSE(factory.IsEmpty());
  EXPECT_EQ(factory.Resolve<MessageRouter>(), router);
  EXPECT_FALSE(factory.Resolve<Counted>());
}

TEST_F(Locator, ComponentServicesLiveOnTheirOwnObjectAndSceneRoutinesStart) {
  engine::Engine engine;
  factory.RegisterSingleton<Panel>();
  const engine::Ref<Panel> panel = factory.Resolve<Panel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->gameObject().name(), "(anonymous namespace)::Panel (singleton)");
  EXPECT_EQ(factory.Resolve<Panel>(), panel);

  factory.RegisterSingleton<ScenePart>();
  const engine::Ref<ScenePart> part = factory.Resolve<ScenePart>();
  ASSERT_TRUE(part);
  EXPECT_EQ(part->steps, 0);  // asked for at creation, but that routine is dropped unstarted
  factory.HandleNewSceneLoaded();
  EXPECT_EQ(part->steps, 1);
  engine.frame(1.f / 60);
  engine.frame(1.f / 60);
  EXPECT_EQ(part->steps, 2);

  factory.Reset();
  EXPECT_TRUE(panel);  // forgotten, not destroyed
  EXPECT_EQ(factory.Resolve<ScenePart>(), part);
  EXPECT_FALSE(factory.Resolve<Panel>());
}

}  // namespace
