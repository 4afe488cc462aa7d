// The rating popup ("UI/Popups/RateGameBox"): the player picks one to five stars and confirms. Five
// stars go to the game's store page, fewer get a thank-you text; any answer or a close ends the
// offer for good (UseProfile::CanShowRate). The choice is kept while the popup is reused.
#pragma once

#include "core/BaseBox.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <vector>

class DialogueRate : public engine::Behaviour<DialogueRate, BaseBox> {
 public:
  static inline engine::Ref<DialogueRate> instance;

  static constexpr const char* kNoStarText = "Please choose the star";
  static constexpr const char* kThanksText = "Thank you for the review!";
  static constexpr const char* kOnReviewInappRate = "on_review_inapp_rate";

  // Set by the template.
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnConfirm;               // the fly-up texts rise from it
  std::vector<engine::SpritePtr> lstSprStar;            // 0: the empty star, 1: the full star
  std::vector<engine::Ref<engine::Button>> lstBtnStar;  // the n-th reaches ClickStar(n) through the template
  std::vector<engine::Ref<engine::Image>> lstImgStar;   // the star pictures, in the same order
  int countStar = 0;                                    // the stars chosen, 0 for none

  // The popup, made and wired on first use, then shown on every call; null without its template.
  static DialogueRate* Setup();
  void Init();
  // Every star empty, none chosen.
  void InitState();
  // Chooses `index` stars; an index outside the stars that exist is taken as the nearest that does.
  void ClickStar(int index);
  // The confirm button: a hint without a choice; the store page for five stars, thanks for fewer;
  // then the popup closes.
  void RateAction();
  // The close button and the end of every rating: no more offers, and the popup closes.
  void CloseAction();
  void ShowTextThankRate();

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    v(btnClose);
    v(btnConfirm);
    for (auto& button : lstBtnStar) v(button);
    for (auto& image : lstImgStar) v(image);
  }

 private:
  void ShowStars(int full);
  void OpenStorePage();
  void FlyUpText(const char* text, engine::Color color, bool isSpawnItemPlayer);
};
