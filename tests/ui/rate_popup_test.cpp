// The rating popup from its template: the five answers (what closes, what ends the offer, what
// opens the store page), the stars shown for a choice, and choices outside the stars that exist.
#include "core/BoxController.h"
#include "core/Config.h"
#include "core/DeploymentSettings.h"
#include "core/UseProfile.h"
#include "engine/input/screen.h"
#include "engine/storage/atomic_file.h"
#include "tests/core/test_engine.h"
#include "ui/DialogueRate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RatePopup : public ::testing::Test {
 protected:
  RatePopup() {
    DialogueRate::instance = {};
    engine::Screen::clearRecordedUrls();
  }
  ~RatePopup() override {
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
  };
  const std::vector<Case> cases{
      {"no star", 0, "btnConfirm", "https://store.example.com/vondrake", true, {}},
      {"three stars", 3, "btnConfirm", "https://store.example.com/vondrake", false, {}},
      {"five stars",
       5,
       "btnConfirm",
       "https://store.example.com/vondrake",
       false,
       {"https://store.example.com/vondrake"}},
      {"five stars, not a web address", 5, "btnConfirm", "market://details?id=com.norvu.vondrake", false, {}},
      {"close", 4, "btnClose", "https://store.example.com/vondrake", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useStoreLink(c.storeLink);
    game.engine.prefs().deleteKey("CAN_SHOW_RATE");
    DialogueRate::instance = {};  // a fresh popup: no choice carried over
    DialogueRate* popup = DialogueRate::Setup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(open(*popup));
    ASSERT_EQ(popup->lstBtnStar.size(), 5u);
    if (c.stars > 0) popup->lstBtnStar[c.stars - 1]->onClick.invoke();
    EXPECT_EQ(popup->countStar, c.stars);
    (std::string(c.button) == "btnClose" ? popup->btnClose : popup->btnConfirm)->onClick.invoke();

    EXPECT_EQ(open(*popup), c.staysOpen);
    EXPECT_EQ(UseProfile::CanShowRate(), c.staysOpen);  // every answer but the hint ends the offer
    EXPECT_EQ(BoxController::Current().Stack().size(), c.staysOpen ? 1u : 0u);
    EXPECT_EQ(engine::Screen::recordedUrls(), c.opened);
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
