// A headless run of the first scene: the start hook runs before the scene's components, the hub
// and the drink game's manager wake and survive scene changes, the consent answer starts the ads,
// and the profile's dates and counters are still there for a second engine on the same data folder.
#include "core/Config.h"
#include "core/GameController.h"
#include "core/StoredDateTime.h"
#include "core/baselib/MessageRouter.h"
#include "core/baselib/ServiceFactory.h"
#include "engine/storage/atomic_file.h"
#include "game/GameManager.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

struct Ping {};

TEST(StartUp, LoadingRunsTheStartHookThenTheHubStartUp) {
  engine::testing::TempFolder folder;
  ASSERT_TRUE(engine::writeFileAtomically(folder.path() / "deployment.json", R"({"keyaliasPass": "27182818abc"})"));
  game_testing::GameEngine game(folder.path());
  game.engine.prefs().setInt("CURRENT_LEVEL", 3);
  UseProfile::NumberOfAdsInPlay = 5;

  game.RunStartHookIfAlreadyUsed();
  game.engine.start("Loading");
  // The start hook: deployment settings read, the router a singleton of the locator.
  EXPECT_EQ(Config::keyaliasPass(), "27182818abc");
  auto router = ServiceFactory::Instance().Resolve<MessageRouter>();  // registered, so made now
  ASSERT_TRUE(router);
  // The hub's start-up.
  ASSERT_TRUE(GameController::Instance);
  GameController& hub = *GameController::Instance;
  EXPECT_EQ(hub.gameObject().scene()->name, "DontDestroyOnLoad");
  EXPECT_EQ(UseProfile::NumberOfAdsInPlay, 0);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(game.engine.prefs().getInt("CURRENT_LEVEL_PLAY"), 3);
  EXPECT_TRUE(hub.useProfile && hub.adsController && hub.forceUpdate && hub.musicManager);
  // The consent answer comes on a later frame (by default no form is needed, answered after 0.2 s),
  // then the ads start and the log goes quiet.
  EXPECT_FALSE(game.engine.prefs().hasKey("is_tracked_premission"));
  EXPECT_TRUE(engine::log::enabled());
  game.frames(20);
  EXPECT_EQ(game.engine.prefs().getInt("is_tracked_premission", -1), 1);
  EXPECT_FALSE(engine::log::enabled());

  // The drink game's manager copied the catalogues before its first frame and carries the overlay.
  GameManager* manager = GameManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->ElementDatas.size(), 27u);
  EXPECT_FALSE(manager->CupDatas.empty());
  ASSERT_TRUE(manager->OverLayImage);
  EXPECT_EQ(manager->OverLayImage->Alpha(), 0.f);
  ASSERT_TRUE(manager->musicManager);
  EXPECT_FLOAT_EQ(manager->musicManager->MusicSourceVolume(), 0.4f);  // music on, at its start volume

  // A scene change drops every message handler; the hub and the manager live on.
  int pings = 0;
  router->AddHandler(MessageRouter::MakeHandler<Ping>([&](const Ping&) { ++pings; }));
  router->RaiseMessage(Ping{});
  game.engine.scenes().loadScene("Home");
  game.frames(2);
  EXPECT_EQ(game.engine.scenes().activeSceneName(), "Home");
  router->RaiseMessage(Ping{});
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(GameController::Instance.get(), &hub);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(manager->ElementDatas.size(), 27u);
}

TEST(StartUp, ASecondHubNeverReplacesTheFirstButRunsItsOwnStartUp) {
  engine::testing::TempFolder folder;
  game_testing::GameEngine game(folder.path());
  game.engine.start("Loading");
  game.frames(2);
  GameController* first = GameController::Instance.get();
  ASSERT_TRUE(first);
  game.engine.scenes().loadScene("Home");
  game.frames(1);
  game.engine.prefs().deleteKey("is_tracked_premission");
  auto& second = game.engine.createObject("SecondHub").addComponent<GameController>();
  EXPECT_EQ(GameController::Instance.get(), first);
  EXPECT_EQ(second.gameObject().scene()->name, "DontDestroyOnLoad");
  game.frames(20);  // its own consent answer
  EXPECT_EQ(game.engine.prefs().getInt("is_tracked_premission", -1), 1);
  game.engine.destroy(first->gameObject());
  game.frames(1);
  EXPECT_FALSE(GameController::Instance);  // empty once its object is gone
}

TEST(StartUp, ProfileDatesAndCountersPersistAcrossEnginesOnOneDataFolder) {
  engine::testing::TempFolder folder;
  game_testing::ScopedZone zone("Asia/Bangkok");
  const DateTime firstOpen(2025, 6, 10, 10, 0, 0, DateTimeKind::Local);
  game_testing::PinnedClock clock(firstOpen);
  std::string firstOpenText;
  {
    game_testing::GameEngine game(folder.path());
    game.engine.start("Loading");
    game.frames(3);
    GameController::SetUserProperties();
    UseProfile::SetNumberOfAdsInDay(4);
    firstOpenText = game.engine.prefs().getString("FIRST_TIME_OPEN_GAME");
    EXPECT_EQ(firstOpenText, StoredDateTime::Format(firstOpen));
  }
  clock.set(firstOpen.addHours(30));
  game_testing::GameEngine game(folder.path());
  game.engine.start("Loading");
  game.frames(20);
  EXPECT_FALSE(UseProfile::IsFirstTimeInstall());
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), 4);
  EXPECT_EQ(UseProfile::FirstTimeOpenGame(), firstOpen);
  EXPECT_EQ(game.engine.prefs().getInt("is_tracked_premission", -1), 1);
  GameController::SetUserProperties();
  EXPECT_EQ(game.engine.prefs().getString("FIRST_TIME_OPEN_GAME"), firstOpenText);
  EXPECT_EQ(UseProfile::RetentionD(), 1);
  EXPECT_EQ(UseProfile::DaysPlayed(), 2);
  EXPECT_EQ(UseProfile::LastTimeOpenGame(), firstOpen.addHours(30));
}

}  // namespace
