// The hub's fade-through-black scene change: opaque before the load, clear after it, timed in real
// seconds; a scene that does not exist fades back without a change.
#include "core/SceneFade.h"
#include "engine/scene/time.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

FadeOverlay* Overlay(engine::Engine& engine) {
  engine::GameObject* holder = engine.find("SceneFade");
  return holder ? holder->getComponent<FadeOverlay>() : nullptr;
}

TEST(SceneFade, FadesOutLoadsAndFadesBackInRealTime) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  game.engine.start("Home");
  engine::Time::setTimeScale(0);                                   // an ad holding game time does not hold the fade
  SceneFade::LoadScene("GamePlay", engine::Color::black(), 1.2f);  // 0.42 s each way
  game.frames(12);
  ASSERT_TRUE(Overlay(game.engine));
  EXPECT_NEAR(Overlay(game.engine)->Alpha(), 0.48f, 0.05f);
  EXPECT_EQ(game.engine.scenes().activeSceneName(), "Home");
  game.frames(16);
  EXPECT_EQ(game.engine.scenes().activeSceneName(), "GamePlay");
  ASSERT_TRUE(Overlay(game.engine));  // kept alive across the load
  EXPECT_GT(Overlay(game.engine)->Alpha(), 0.8f);
  game.frames(30);
  EXPECT_EQ(Overlay(game.engine), nullptr);
}

TEST(SceneFade, UnknownSceneIsLoggedAndNothingChanges) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  game.engine.start("Home");
  engine::log::Capture capture;
  SceneFade::LoadScene("Nowhere", engine::Color::black(), 1.2f);
  game.frames(60);
  EXPECT_TRUE(capture.contains("No scene \"Nowhere\"", engine::log::Level::Error));
  EXPECT_EQ(game.engine.scenes().activeSceneName(), "Home");
  EXPECT_EQ(Overlay(game.engine), nullptr);
}

}  // namespace
