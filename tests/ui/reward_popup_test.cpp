// The reward popups: the claim runs exactly once per show on every way out (the button, tapped
// twice; the back action; a close; hiding; a show while still open), cells are reused by kind, the
// grid of a long show stays, pictures come from the reward or the catalogue, and the factories make
// each popup once.
#include "content/popups/sample_rewards.h"
#include "core/BoxController.h"
#include "core/GameController.h"
#include "engine/render/sprite_library.h"
#include "engine/sound/sound.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_group.h"
#include "game/MusicManager.h"
#include "tests/core/test_engine.h"
#include "ui/CongratulationBox.h"
#include "ui/GiftAnimation.h"
#include "ui/RewardIAPBox.h"
#include "ui/RewardIAPElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using content::SampleRewards;

// Gives each test its own engine, box controller and one popup that is built but not yet shown.
// The tests drive that popup through Show() and a way out, then read three things: the
// controller's stack, the popup's cell pool and the click sound.
class RewardPopup : public ::testing::Test {
 protected:
  RewardPopup() {
    // These pointers are static and carry over from one test to the next in the same process.
    // Clearing them before Setup() below makes each factory build its popup in this test's engine.
    PopupRewardBase::instance = nullptr;
    RewardIAPBox::_instance = nullptr;
    CongratulationBox::instance = nullptr;
    controller = &game.engine.createObject("BoxController").addComponent<BoxController>();
    // The hub only carries the sound manager and the gift catalogue here; it never wakes.
    GameController& hub = game.sleepingHub();
    hub.musicManager = &MusicManager::CreateIn(game.engine.createObject("Sound"));
    hub.dataContain = &game.engine.createObject("DataContain").addComponent<DataContain>();
    hub.dataContain->giftDatabase = game.engine.resources().loadData<GiftDatabase>("Data/GiftDatabase");
    popup = PopupRewardBase::Setup();
  }
  // The body runs before the members are destroyed, so the static hub pointer is cleared while the
  // engine still exists and the next test does not start with it.
  ~RewardPopup() override { GameController::Instance = nullptr; }

  engine::SoundSource& clickSource() { return *GameController::Instance->musicManager->soundUISource; }
  // Gives the cells of the current show in pool order. The pool also holds hidden cells from
  // earlier shows, so its size alone says nothing about what is on screen. Call this again after
  // each Show(), since the same cells are refilled.
  std::vector<RewardElement*> activeCells() const {
    std::vector<RewardElement*> cells;
    for (const auto& cell : popup->PoolReward())
      if (cell && cell->gameObject().activeSelf()) cells.push_back(cell.get());
    return cells;
  }
  engine::GridLayoutGroup& grid() { return *popup->canvasRewardContent->getComponent<engine::GridLayoutGroup>(); }

  // Declaration order matters: game is built from folder's path and audio from game's engine.
  // Destruction runs the other way round, so the folder goes last.
  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  engine::AudioSystem audio{game.engine, false};
  BoxController* controller = nullptr;
  PopupRewardBase* popup = nullptr;
};

TEST_F(RewardPopup, TheClaimRunsOnceOnEveryWayOut) {
  struct Way {
    const char* what;
    std::function<void()> close;
    // The button runs the extra action before the claim, while the other three ways run the claim
    // first. Comparing the whole list checks the order and the count together: a second run on the
    // double tap would give four entries instead of two.
    std::vector<std::string> order;  // the claim and the extra close action, as they ran
    bool popped = true;              // hiding without a close leaves the stack entry, as for any box
  };
  const Way ways[] = {
      {"the claim button, tapped twice",
       [this] {
         popup->claimBtn->onClick.invoke();
         popup->claimBtn->onClick.invoke();
       },
       {"more", "claim"}},
      {"the back action",
       [this] {
         // Cleared for this way only. The end of each pass sets the flag to true, so the two ways
         // after this one run with it set.
         controller->isLoadingShow = false;
         controller->ProcessBackBtn();
       },
       {"claim", "more"}},
      {"a close", [this] { popup->Close(); }, {"claim", "more"}},
      {"hidden by other code", [this] { popup->gameObject().setActive(false); }, {"claim", "more"}, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    std::vector<std::string> ran;
    // Both actions hold ran by reference and ran lives for a single pass, so an action still
    // pending when the pass ends would write to a dead vector.
    popup->Show(SampleRewards(3), [&] { ran.push_back("claim"); });
    popup->actionMoreClaim = [&] { ran.push_back("more"); };
    ASSERT_TRUE(popup->gameObject().activeSelf());
    ASSERT_EQ(controller->Stack().size(), 1u);
    EXPECT_TRUE(popup->claimBtn->interactable);

    way.close();
    EXPECT_EQ(ran, way.order);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(controller->Stack().empty(), way.popped);
    EXPECT_FALSE(popup->claimBtn->interactable);
    EXPECT_TRUE(clickSource().isPlaying());  // the click, once
    // Lets the click finish. Without this silence first, the later check could not tell a second
    // click from the tail of the first.
    game.frames(10);
    ASSERT_FALSE(clickSource().isPlaying());

    // Nothing runs or sounds a second time.
    popup->claimBtn->onClick.invoke();
    // Calls the claim directly, past the button, which is no longer interactable by now.
    popup->Claim();
    popup->gameObject().setActive(false);
    EXPECT_EQ(ran, way.order);
    EXPECT_FALSE(clickSource().isPlaying());
    controller->isLoadingShow = true;
    // Drops the entry that hiding leaves on the stack; after the other ways the stack is already
    // empty. The next pass expects exactly one entry after its Show().
    controller->Remove();
  }
}

TEST_F(RewardPopup, AShowWhileOpenRunsTheOpenShowsClaimFirst) {
  std::vector<std::string> ran;
  popup->Show(SampleRewards(3), [&] { ran.push_back("first"); });
  popup->Show(SampleRewards(2), [&] { ran.push_back("second"); });
  // Checked before anything is closed, so it is the second Show() itself that ran the first claim.
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(controller->Stack().size(), 1u);  // still one entry
  // The first show filled three cells and the second needs two, so one is hidden again.
  EXPECT_EQ(activeCells().size(), 2u);
  EXPECT_TRUE(popup->claimBtn->interactable);
  popup->claimBtn->onClick.invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  popup->Show(SampleRewards(1), [&] { ran.push_back("third"); });  // closed by now: nothing pending
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  popup->Close();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

// An empty reward list still opens the popup and makes no cells, and its claim runs as usual. With
// a null claim the button still clicks and closes.
TEST_F(RewardPopup, AnEmptyShowOrOneWithoutAClaimStillClosesOnce) {
  int claims = 0;
  popup->Show({}, [&] { ++claims; });
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(popup->PoolReward().empty());
  popup->claimBtn->onClick.invoke();
  EXPECT_EQ(claims, 1);
  popup->Show(SampleRewards(2), nullptr);
  popup->claimBtn->onClick.invoke();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(clickSource().isPlaying());
}

TEST_F(RewardPopup, ALongShowSetsTheDenseGridAndLaterShowsKeepIt) {
  popup->Show(SampleRewards(3), nullptr);
  // Copies, because grid() refers to the live component and the tenth reward below changes it.
  const engine::Vec2 normalCell = grid().cellSize, normalSpacing = grid().spacing;
  // Guards the test itself: if the template already had the dense size, the checks below would
  // pass without any switch.
  EXPECT_NE(normalCell, PopupRewardBase::kManyCellSize);
  // Nine is the last count that keeps the normal grid; ten switches it.
  popup->Show(SampleRewards(9), nullptr);
  EXPECT_EQ(grid().cellSize, normalCell);
  popup->Show(SampleRewards(10), nullptr);
  EXPECT_EQ(grid().cellSize, (engine::Vec2{240, 240}));
  EXPECT_EQ(grid().spacing, (engine::Vec2{20, 80}));
  EXPECT_NE(grid().spacing, normalSpacing);
  popup->Show(SampleRewards(3), nullptr);
  EXPECT_EQ(grid().cellSize, (engine::Vec2{240, 240}));
  EXPECT_EQ(grid().spacing, (engine::Vec2{20, 80}));
  EXPECT_EQ(activeCells().size(), 3u);
  EXPECT_EQ(popup->PoolReward().size(), 10u);
}

TEST_F(RewardPopup, TheCellsFitThePanelAboveTheClaimButton) {
  struct Case {
    bool small;
    int rewards;
  };
  // Nine and ten normal cells lie on either side of the grid switch. The dense grid stays once
  // set, so the small cases after them are laid out in it too if both kinds share this popup's
  // grid.
  for (const Case c : {Case{false, 9}, Case{false, 10}, Case{true, 9}, Case{true, 12}}) {
    SCOPED_TRACE(std::to_string(c.small) + " " + std::to_string(c.rewards));
    // The kind must be chosen before Show(), which takes its cells from the pool by that kind.
    popup->InitState(c.small);
    popup->Show(SampleRewards(c.rewards), nullptr);
    game.frames(40);  // past the pop-ins
    // Places the children now, so that the rectangles read below are the final ones.
    engine::LayoutGroup::arrangeTree(popup->gameObject());
    const engine::Rect panel = popup->mainPanel->canvasRect();
    const engine::Rect claim = popup->claimBtn->gameObject().getComponent<engine::RectTransform>()->canvasRect();
    const auto cells = activeCells();
    ASSERT_EQ(cells.size(), static_cast<size_t>(c.rewards));
    for (RewardElement* cell : cells) {
      const engine::Rect r = cell->gameObject().getComponent<engine::RectTransform>()->canvasRect();
      EXPECT_GE(r.x, panel.x);
      EXPECT_LE(r.xMax(), panel.xMax());
      EXPECT_LE(r.yMax(), panel.yMax());
      // Y grows upwards here, so a cell's lower edge must be strictly above the button's top edge;
      // touching it fails.
      EXPECT_GT(r.y, claim.yMax());
    }
    popup->Close();
  }
}

TEST_F(RewardPopup, CellsAreReusedByKindAndNeverDestroyed) {
  popup->Show(SampleRewards(3), nullptr);
  popup->Show(SampleRewards(2), nullptr);
  EXPECT_EQ(popup->PoolReward().size(), 3u);
  EXPECT_EQ(activeCells().size(), 2u);

  popup->InitState(true);
  popup->Show(SampleRewards(2), nullptr);
  // Three normal cells plus two new small ones make five. Going back to three normal rewards below
  // finds the first three again, so the pool stays at five.
  EXPECT_EQ(popup->PoolReward().size(), 5u);  // the normal cells are not taken for small rewards
  // RewardIAPElement derives from RewardElement, so the cast gives null for a normal cell and
  // tells the kinds apart.
  for (RewardElement* cell : activeCells()) {
    EXPECT_NE(dynamic_cast<RewardIAPElement*>(cell), nullptr);
    EXPECT_TRUE(cell->smallRewardElement);
  }
  popup->InitState(false);
  popup->Show(SampleRewards(3), nullptr);
  EXPECT_EQ(popup->PoolReward().size(), 5u);
  for (RewardElement* cell : activeCells()) EXPECT_EQ(dynamic_cast<RewardIAPElement*>(cell), nullptr);
  EXPECT_EQ(activeCells().size(), 3u);
}

TEST_F(RewardPopup, PicturesComeFromTheRewardElseFromTheCatalogue) {
  const engine::SpritePtr own = engine::SpriteLibrary::circle("TestOwnIcon", {.diameter = 8});
  const GiftDatabase& gifts = *GameController::Instance->dataContain->giftDatabase;
  popup->Show(
      {
          {.type = Item::Star, .amount = 1},                                           // a catalogue animation
          {.type = Item::Find, .amount = 2},                                           // a catalogue icon
          {.type = Item::Pen, .amount = 3, .icon = own},                               // its own icon
          {.type = static_cast<Item>(99), .amount = 4},                                // nothing in the catalogue
          {.type = Item::Find, .amount = 5, .rewardAnim = {"Prefabs/GiftAnims/Gem"}},  // its own animation
      },
      nullptr);
  // The indexes below match the order of the rewards because the pool was empty before this show.
  const auto cells = activeCells();
  ASSERT_EQ(cells.size(), 5u);
  // Looks at the first active child only and gives null when there is none. Hidden children are
  // skipped because a cell may keep a pooled animation it is not showing.
  auto animation = [](const RewardElement& cell) -> const GiftAnimation* {
    for (engine::GameObject* child : cell.animParent->transform().children())
      if (child->activeSelf()) return child->getComponent<GiftAnimation>();
    return nullptr;
  };
  EXPECT_NE(animation(*cells[0]), nullptr);
  EXPECT_FALSE(cells[0]->iconImg->gameObject().activeSelf());
  EXPECT_EQ(animation(*cells[1]), nullptr);
  EXPECT_EQ(cells[1]->iconImg->sprite, gifts.GetIconItem(Item::Find));
  EXPECT_EQ(cells[2]->iconImg->sprite, own);
  EXPECT_FALSE(cells[3]->iconImg->gameObject().activeSelf());
  EXPECT_EQ(animation(*cells[3]), nullptr);
  EXPECT_EQ(cells[3]->valueTxt->text, "4");
  ASSERT_NE(animation(*cells[4]), nullptr);
  // The catalogue has only an icon for Find, so a pulsing picture can only have come from the
  // reward itself.
  EXPECT_EQ(animation(*cells[4])->motion, GiftAnimation::Motion::Pulse);
}

TEST_F(RewardPopup, TheCellsDrawAboveTheSparklesAboveThePopup) {
  popup->Show(SampleRewards(2), nullptr);
  ASSERT_TRUE(popup->popupCanvas);
  EXPECT_EQ(popup->popupCanvas->sortingOrder, 20);
  EXPECT_EQ(popup->canvasRewardContent->sortingOrder, 22);
  // Without this an empty list would let the loop below pass without checking a single layer.
  ASSERT_FALSE(popup->parslayer.empty());
  for (const auto& layer : popup->parslayer) EXPECT_EQ(layer->sortingOrder, 21);
  EXPECT_EQ(popup->canvasRewardContent->sortingLayerName, "Popup");
}

TEST_F(RewardPopup, EachFactoryMakesItsPopupOnce) {
  // With a popup already made, the factory returns it as it is: the arguments neither show it nor
  // turn on small rewards.
  EXPECT_EQ(PopupRewardBase::Setup(true, true, [] {}), popup);
  EXPECT_FALSE(popup->gameObject().activeSelf());  // not shown by the factory
  EXPECT_FALSE(popup->smallReward);

  RewardIAPBox* iap = RewardIAPBox::Setup2(true);
  ASSERT_NE(iap, nullptr);
  // RewardIAPBox is a PopupRewardBase but keeps its own static pointer, so the two factories never
  // share a popup here.
  EXPECT_NE(static_cast<PopupRewardBase*>(iap), popup);
  EXPECT_TRUE(iap->smallReward);
  // Unlike Setup(), a repeated Setup2() applies its argument to the existing box, so smallReward
  // goes from true to false.
  EXPECT_EQ(RewardIAPBox::Setup2(false), iap);
  EXPECT_FALSE(iap->smallReward);
  iap->InitState(true);
  iap->Show(SampleRewards(2), nullptr);
  EXPECT_EQ(iap->GetIDPopup(), "RewardIAPBox");
  for (const auto& cell : iap->PoolReward()) EXPECT_NE(dynamic_cast<RewardIAPElement*>(cell.get()), nullptr);
  iap->Close();

  CongratulationBox* congratulation = CongratulationBox::Setup();
  ASSERT_NE(congratulation, nullptr);
  EXPECT_EQ(CongratulationBox::Setup(true, [] {}), congratulation);
  congratulation->Show();
  // The base popup was never shown and the IAP box is closed, so the single entry is this box.
  EXPECT_EQ(controller->Stack().size(), 1u);
  congratulation->gameObject()
      .transform()
      .find("mainPanel/Buttons/okBtn")
      ->getComponent<engine::Button>()
      ->onClick.invoke();
  EXPECT_FALSE(congratulation->gameObject().activeSelf());
  EXPECT_TRUE(controller->Stack().empty());

  // A popup destroyed with its scene is made anew.
  engine::destroy(popup->gameObject());
  // One frame lets the destruction finish before the factory is asked again. The popup member
  // still names the old object, so only again is used from here on.
  game.frames(1);
  PopupRewardBase* again = PopupRewardBase::Setup();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->PoolReward().empty());
}

}  // namespace
