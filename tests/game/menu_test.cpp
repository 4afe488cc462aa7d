// The menu and the screen before it: pages of nine built from the drinks, a locked drink behind the
// real-time tap cooldown, one load of "GamePlay" however often thumbnails are tapped, the settings
// popup's inverted switches, and the loading screen's way to "Home" in real time.
#include "core/GameController.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/ElementObject.h"
#include "game/GameManager.h"
#include "game/MenuController.h"
#include "game/Page.h"
#include "game/Setting.h"
#include "game/TextNoAds.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_testing::kFrame;

class Menu : public ::testing::Test {
 protected:
  ~Menu() override { engine::Time::setTimeScale(1); }

  // "Loading" and its first frame, then "Home" at once; with `drinks` >= 0 the menu offers that
  // many drinks (copies of the catalogue's, with ids "d0", "d1", ...).
  MenuController& LoadHome(int drinks = -1) {
    if (game.engine.scenes().activeSceneName().empty()) {
      game.engine.start("Loading");
      game.frames(1);
    }
    GameManager& manager = *GameManager::Instance();
    if (drinks >= 0) {
      std::vector<std::shared_ptr<ElementData>> copies;
      for (int i = 0; i < drinks; ++i) {
        copies.push_back(manager.ElementDatas[static_cast<size_t>(i) % manager.ElementDatas.size()]->Clone());
        copies.back()->ElementId = "d" + std::to_string(i);
      }
      manager.ElementDatas = copies;
    }
    game.engine.scenes().loadScene("Home");
    game.frames(2);
    return *engine::findFirstObjectOfType<MenuController>();
  }
  std::vector<ElementObject*> Thumbnails() const {
    std::vector<ElementObject*> all;
    game.engine.forEachLoadedObject([&](engine::GameObject& o) {
      if (auto* e = o.getComponent<ElementObject>()) all.push_back(e);
    });
    return all;
  }
  ElementObject& FirstThumbnail(bool locked) const {
    for (ElementObject* e : Thumbnails())
      if (e->IsAds() == locked) return *e;
    throw std::runtime_error("no such thumbnail");
  }
  void Seconds(float seconds) { game.frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
};

struct PagesCase {
  int drinks;
  std::vector<std::vector<int>> rows;  // per page, thumbnails in each of its three rows
};

class Pages : public Menu, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(Pages, HoldNineInRowsOfThreeInListOrder) {
  const PagesCase c = GetParam();
  MenuController& menu = LoadHome(c.drinks);
  const engine::GameObject& holder = *menu.GetParts().pageHolder;
  ASSERT_EQ(holder.transform().childCount(), static_cast<int>(c.rows.size()));
  int next = 0;
  for (size_t p = 0; p < c.rows.size(); ++p) {
    const Page& page = *holder.transform().child(static_cast<int>(p))->getComponent<Page>();
    const engine::GameObject* rows[] = {page.drinkElementHolder.get(), page.drinkElementHolder2.get(),
                                        page.drinkElementHolder3.get()};
    for (size_t r = 0; r < 3; ++r) {
      ASSERT_EQ(rows[r]->transform().childCount(), c.rows[p][r]) << "page " << p << " row " << r;
      for (engine::GameObject* thumbnail : rows[r]->transform().children())
        EXPECT_EQ(thumbnail->getComponent<ElementObject>()->id, "d" + std::to_string(next++));
    }
  }
  EXPECT_EQ(next, c.drinks);
}

INSTANTIATE_TEST_SUITE_P(Drinks, Pages,
                         ::testing::Values(PagesCase{0, {}}, PagesCase{5, {{3, 2, 0}}}, PagesCase{9, {{3, 3, 3}}},
                                           PagesCase{10, {{3, 3, 3}, {1, 0, 0}}},
                                           PagesCase{27, {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}}));

TEST_F(Menu, LockedDrinkWaitsForTheRealTimeCooldownEvenWhileGameTimeStands) {
  LoadHome();
  GameManager& manager = *GameManager::Instance();
  ElementObject& locked = FirstThumbnail(true);
  // The manager is a few frames old: its first half second refuses rewarded taps.
  const float early = manager.TimeCooldownSpawnTopping;
  locked.SelectThisElement();
  EXPECT_FLOAT_EQ(manager.TimeCooldownSpawnTopping, early);

  engine::Time::setTimeScale(0);
  Seconds(0.5f);
  locked.SelectThisElement();  // accepted: the cooldown starts again
  EXPECT_FLOAT_EQ(manager.TimeCooldownSpawnTopping, GameManager::kRewardedTapCooldown);
  Seconds(0.3f);
  const float during = manager.TimeCooldownSpawnTopping;
  locked.SelectThisElement();
  EXPECT_FLOAT_EQ(manager.TimeCooldownSpawnTopping, during);
  Seconds(0.25f);
  locked.SelectThisElement();
  EXPECT_FLOAT_EQ(manager.TimeCooldownSpawnTopping, GameManager::kRewardedTapCooldown);
}

TEST_F(Menu, TapsOnThumbnailsLoadGamePlayOnceWithTheFirstChoice) {
  LoadHome();
  int gamePlayLoads = 0;
  game.engine.scenes().addSceneLoaded([&](const engine::Scene& s) { gamePlayLoads += s.name == "GamePlay"; });
  std::vector<ElementObject*> free;
  for (ElementObject* e : Thumbnails())
    if (!e->IsAds()) free.push_back(e);
  ASSERT_GE(free.size(), 2u);
  const std::string chosen = free[0]->id;
  free[0]->SelectThisElement();
  free[0]->SelectThisElement();  // a double tap
  game.frames(1);
  free[1]->SelectThisElement();  // another drink while the fade runs
  Seconds(1);
  EXPECT_EQ(game.engine.scenes().activeSceneName(), "GamePlay");
  EXPECT_EQ(gamePlayLoads, 1);
  EXPECT_EQ(GameManager::Instance()->selectedElementData->ElementId, chosen);
}

TEST_F(Menu, ModeButtonsSetTheModeAndBackKeepsIt) {
  MenuController& menu = LoadHome();
  const MenuController::Parts& parts = menu.GetParts();
  parts.drinkBtn->onClick.invoke();
  EXPECT_TRUE(parts.choicePopUp->activeSelf());
  parts.backBtn->onClick.invoke();
  EXPECT_FALSE(parts.choicePopUp->activeSelf());
  EXPECT_EQ(GameManager::Instance()->playMode, PlayMode::Drink);
  parts.buffetBtn->onClick.invoke();
  EXPECT_EQ(GameManager::Instance()->playMode, PlayMode::Buffet);
}

TEST_F(Menu, SettingsShowTheInvertedSwitchesAndStoreOnlyChanges) {
  game.engine.start("Loading");
  game.frames(1);
  UseProfile& profile = *GameController::Instance->useProfile;
  profile.SetOnMusic(false);
  MenuController& menu = LoadHome();
  Setting& setting = *menu.GetParts().setting;
  auto toggle = [](const char* name) { return engine::Engine::current().find(name)->getComponent<engine::Toggle>(); };
  auto featureImage = [](engine::Toggle* t) {
    return t->gameObject().transform().child(0)->getComponent<engine::Graphic>();
  };
  // Both states are labelled: "ON" on the feature's pill, the toggle's own graphic "OFF".
  auto word = [](engine::Toggle* t, bool featureOn) {
    const engine::Text* text = featureOn ? t->gameObject().transform().child(0)->getComponentInChildren<engine::Text>()
                                         : dynamic_cast<const engine::Text*>(t->graphic.get());
    return text && text->enabled() ? text->text : std::string();
  };
  setting.OpenPopUp();
  game.frames(2);
  engine::Toggle* music = toggle("music");
  engine::Toggle* sound = toggle("sound");
  EXPECT_TRUE(music->isOn());  // on = music off; its handler ran and kept the switch off
  EXPECT_FALSE(profile.OnMusic());
  EXPECT_FALSE(featureImage(music)->enabled());
  EXPECT_EQ(word(music, false), "<b>OFF</b>");
  EXPECT_EQ(word(music, true), "");
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(featureImage(sound)->enabled());
  EXPECT_EQ(word(sound, true), "<b>ON</b>");
  EXPECT_EQ(word(sound, false), "");

  sound->setIsOn(true);
  EXPECT_FALSE(profile.OnSound());
  EXPECT_FALSE(featureImage(sound)->enabled());
  EXPECT_EQ(word(sound, true), "");
  EXPECT_EQ(word(sound, false), "<b>OFF</b>");
  // The same state again is no change: the handler does not run.
  featureImage(sound)->setEnabled(true);
  sound->setIsOn(true);
  EXPECT_TRUE(featureImage(sound)->enabled());
  sound->setIsOn(false);
  EXPECT_TRUE(profile.OnSound());

  setting.OnClickPlay();  // the play-time gate is closed this early: it closes at once
  Seconds(0.5f);
  EXPECT_FALSE(setting.gameObject().activeSelf());
}

// The no-video text is wider than a thumbnail: over one at either edge of a page it moves in
// sideways, so none of it is clipped by the pages' view.
TEST_F(Menu, TheNoVideoTextOverAThumbnailShowsWholeInsideThePages) {
  MenuController& menu = LoadHome();
  menu.GetParts().choicePopUp->setActive(true);
  game.frames(2);
  engine::UiSystem(game.engine).layout();  // the thumbnails in their rows and pages
  const engine::GameObject& pages = *engine::Engine::current().find("Pages");
  const engine::UiPlacement view = engine::RectTransform::placementOf(pages);
  const engine::Rect room = engine::RectTransform::bounds(view.toCanvas, view.rect);
  const std::vector<ElementObject*> thumbnails = Thumbnails();
  ASSERT_GE(thumbnails.size(), 3u);
  for (size_t column = 0; column < 3; ++column) {
    engine::GameObject* text = TextNoAds::SpawnIn(thumbnails[column]->gameObject());
    ASSERT_NE(text, nullptr);
    const engine::UiPlacement own = engine::RectTransform::placementOf(*text);
    const engine::Rect shown = engine::RectTransform::bounds(own.toCanvas, own.rect);
    EXPECT_GE(shown.x, room.x - 0.01f) << "column " << column;
    EXPECT_LE(shown.xMax(), room.xMax() + 0.01f) << "column " << column;
  }
}

TEST_F(Menu, LoadingLetsHomeInAboutTwelvePointThreeSecondsAfterStartEvenAtTimeScaleZero) {
  game.engine.start("Loading");
  game.frames(1);
  engine::Time::setTimeScale(0);
  int frames = 1;
  while (game.engine.scenes().activeSceneName() != "Home" && frames < 20 * 60) {
    game.frames(1);
    ++frames;
  }
  const float seconds = static_cast<float>(frames) * kFrame;
  EXPECT_GT(seconds, 12.25f);
  EXPECT_LT(seconds, 12.6f);
}

}  // namespace
