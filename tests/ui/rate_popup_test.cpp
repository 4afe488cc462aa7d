// The rating popup from its template: the five answers (what closes, what ends the offer, what
// opens the store page, which text rises), the stars shown for a choice, and choices outside the
// stars that exist.
#include "content/effects/effects.h"
#include "core/BoxController.h"
#include "core/Config.h"
#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "core/UseProfile.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/storage/atomic_file.h"
#include "tests/core/test_engine.h"
#include "ui/DialogueRate.h"
#include "ui/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kWebStore = "https://store.example.com/vondrake";

class RatePopup : public ::testing::Test {
 protected:
  RatePopup() {
    DialogueRate::instance = {};
    engine::Screen::clearRecordedUrls();
    // The hub only carries the fly effects here; its start-up is not under test, so it never wakes.
    GameController& hub = game.sleepingHub();
    hub.moneyEffectController = &content::buildMoneyEffects(game.engine.createObject("Effects"));
    engine::GameObject& view = game.engine.createObject("Main Camera");
    view.setTag("MainCamera");
    view.addComponent<engine::Camera>();
  }
  ~RatePopup() override {
    GameController::Instance = nullptr;
    DeploymentSettings::Load(folder.path() / "none.json");
    engine::Screen::clearRecordedUrls();
  }
  void useStoreLink(const std::string& link) {
    ASSERT_TRUE(
        engine::writeFileAtomically(folder.path() / "deployment.json", R"({"OPEN_LINK_RATE": ")" + link + "\"}"));
    DeploymentSettings::Load(folder.path() / "deployment.json");
  }
  // Which stars show full, as '*' and '.'.
  static std::string starsShown(const DialogueRate& popup) {
    std::string shown;
    for (const auto& image : popup.lstImgStar) shown += image->sprite == popup.lstSprStar[1] ? '*' : '.';
    return shown;
  }
  static bool open(const DialogueRate& popup) { return popup.gameObject().activeSelf(); }
  // The texts rising now, with their colours, and where each rose from on screen.
  struct FlyText {
    std::string text;
    engine::Color color;
    engine::Vec2 from;
  };
  static std::vector<FlyText> flyTexts() {
    std::vector<FlyText> found;
    for (const auto& effect : GameController::Instance->moneyEffectController->PoolEffect())
      if (effect && effect->gameObject().activeSelf() && effect->textContent->gameObject().activeSelf())
        found.push_back({effect->textContent->text, effect->textContent->color, ScreenPointOf(effect->gameObject())});
    return found;
  }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
};

TEST_F(RatePopup, EachAnswerClosesEndsTheOfferAndOpensTheStorePageAsItShould) {
  struct Case {
    const char* name;
    int stars;  // clicked before the button; 0 clicks none
    const char* button;
    std::string storeLink;
    bool staysOpen;
    std::vector<std::string> opened;
    const char* flyText;  // null: none
    engine::Color flyColor;
  };
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const std::vector<Case> cases{
      {"no star", 0, "btnConfirm", kWebStore, true, {}, "Please choose the star", red},
      {"three stars", 3, "btnConfirm", kWebStore, false, {}, "Thank you for the review!", green},
      {"five stars", 5, "btnConfirm", kWebStore, false, {kWebStore}, nullptr, {}},
      {"five stars, not a web address",
       5,
       "btnConfirm",
       "market://details?id=com.norvu.vondrake",
       false,
       {},
       nullptr,
       {}},
      {"close", 4, "btnClose", kWebStore, false, {}, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useStoreLink(c.storeLink);
    game.engine.prefs().deleteKey("CAN_SHOW_RATE");
    DialogueRate::instance = {};  // a fresh popup: no choice carried over
    DialogueRate* popup = DialogueRate::Setup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(open(*popup));
    game.frames(40);  // the panel has grown to its size
    ASSERT_EQ(popup->lstBtnStar.size(), 5u);
    if (c.stars > 0) popup->lstBtnStar[c.stars - 1]->onClick.invoke();
    EXPECT_EQ(popup->countStar, c.stars);
    (std::string(c.button) == "btnClose" ? popup->btnClose : popup->btnConfirm)->onClick.invoke();

    EXPECT_EQ(open(*popup), c.staysOpen);
    EXPECT_EQ(UseProfile::CanShowRate(), c.staysOpen);  // every answer but the hint ends the offer
    EXPECT_EQ(BoxController::Current().Stack().size(), c.staysOpen ? 1u : 0u);
    EXPECT_EQ(engine::Screen::recordedUrls(), c.opened);
    const std::vector<FlyText> texts = flyTexts();
    ASSERT_EQ(texts.size(), c.flyText ? 1u : 0u);
    if (c.flyText) {
      EXPECT_EQ(texts[0].text, c.flyText);
      EXPECT_EQ(texts[0].color, c.flyColor);
      // It rises from the confirm button, wherever the popup's canvas puts that on screen.
      const engine::Vec2 button = ScreenPointOf(popup->btnConfirm->gameObject());
      EXPECT_NEAR(texts[0].from.x, button.x, 1);
      EXPECT_NEAR(texts[0].from.y, button.y, 1);
    }
    game.frames(4 * 60);  // every text has risen and gone
    engine::Screen::clearRecordedUrls();
    if (open(*popup)) popup->Close();
  }
}

TEST_F(RatePopup, StarsShowTheLastChoiceAndChoicesOutsideTheStarsTakeTheNearest) {
  DialogueRate& popup = *DialogueRate::Setup();
  EXPECT_EQ(starsShown(popup), ".....");
  struct Case {
    int index;
    int count;
    const char* shown;
  };
  const std::vector<Case> cases{{4, 4, "****."}, {2, 2, "**..."},  {5, 5, "*****"}, {9, 5, "*****"},
                                {0, 1, "*...."}, {-3, 1, "*...."}, {1, 1, "*...."}};
  for (const auto& c : cases) {
    popup.ClickStar(c.index);
    EXPECT_EQ(popup.countStar, c.count) << c.index;
    EXPECT_EQ(starsShown(popup), c.shown) << c.index;
  }
  // Reused: a closed popup opens again with the choice it had.
  popup.ClickStar(3);
  popup.CloseAction();
  ASSERT_EQ(DialogueRate::Setup(), &popup);
  EXPECT_TRUE(open(popup));
  EXPECT_EQ(popup.countStar, 3);
  EXPECT_EQ(starsShown(popup), "***..");
  popup.InitState();
  EXPECT_EQ(popup.countStar, 0);
  EXPECT_EQ(starsShown(popup), ".....");
}

}  // namespace
