#include "ui/DialogueRate.h"

#include "core/Config.h"
#include "core/GameController.h"
#include "core/PathPrefabs.h"
#include "core/UseProfile.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "services/RemoteConfigController.h"
#include "ui/ScreenPlacement.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

void PlayClickSound() {
  if (GameController* hub = GameController::Instance.get())
    if (MusicManager* music = hub->musicManager.get()) music->PlayClickSound();
}

// The effects start at a world point; the button is on a screen canvas, so its point is the one
// the main camera shows under it.
engine::Vec3 ConfirmPoint(const engine::Button& confirm) {
  return WorldPointOfScreen(ScreenPointOf(confirm.gameObject()));
}

// Only a web address is handed to the link opener: the deployment could name any scheme, and
// another scheme would reach whatever program the system ties to it.
bool IsHttpsLink(std::string_view link) {
  constexpr std::string_view kScheme = "https://";
  return link.size() > kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), link.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

DialogueRate* DialogueRate::Setup() {
  const bool made = !instance;
  DialogueRate* box = LoadBoxOnce(instance, PathPrefabs::RATE_GAME_BOX);
  if (!box) return nullptr;
  if (made) box->Init();
  box->Show();
  return box;
}

void DialogueRate::Init() {
  if (engine::Button* button = btnConfirm.get()) button->onClick.addListener([this] { RateAction(); });
  if (engine::Button* button = btnClose.get()) button->onClick.addListener([this] { CloseAction(); });
}

void DialogueRate::InitState() {
  ShowStars(0);
  countStar = 0;
}

void DialogueRate::ClickStar(int index) {
  const int stars = static_cast<int>(lstImgStar.size());
  countStar = std::clamp(index, std::min(1, stars), stars);
  ShowStars(countStar);
}

void DialogueRate::ShowStars(int full) {
  if (lstSprStar.size() < 2) return;
  for (size_t i = 0; i < lstImgStar.size(); ++i)
    if (engine::Image* image = lstImgStar[i].get()) image->sprite = lstSprStar[static_cast<int>(i) < full ? 1 : 0];
}

void DialogueRate::RateAction() {
  PlayClickSound();
  if (countStar <= 0) {
    FlyUpText(kNoStarText, engine::Color{1, 0, 0, 1}, false);
    return;
  }
  if (countStar == 5) {
    UseProfile::SetCanShowRate(false);
    OpenStorePage();
  } else {
    ShowTextThankRate();
  }
  CloseAction();
}

void DialogueRate::OpenStorePage() {
  // Both answers lead to the store page: the in-app review that the switch stands for has no
  // service in this build.
  const bool inAppReview = RemoteConfigController::GetBoolConfig(kOnReviewInappRate, false);
  engine::log::info("Five stars (in-app review {}): to the store page", inAppReview ? "on" : "off");
  const std::string link = Config::StoreLink();
  if (!IsHttpsLink(link)) {
    engine::log::warn("The store page link is not an https:// address, so it is not opened");
    return;
  }
  // A link the system could not open changes nothing: the popup closes all the same.
  engine::Screen::openUrl(link);
}

void DialogueRate::ShowTextThankRate() {
  engine::log::info("close");
  FlyUpText(kThanksText, engine::Color{0, 1, 0, 1}, true);
}

void DialogueRate::CloseAction() {
  UseProfile::SetCanShowRate(false);
  PlayClickSound();
  Close();
}

void DialogueRate::FlyUpText(const char* text, engine::Color color, bool isSpawnItemPlayer) {
  GameController* hub = GameController::Instance.get();
  MoneyEffectController* effects = hub ? hub->moneyEffectController.get() : nullptr;
  engine::Button* confirm = btnConfirm.get();
  if (!effects || !confirm) return;
  effects->SpawnEffectText_FlyUp(ConfirmPoint(*confirm), text, color, isSpawnItemPlayer, false, nullptr);
}
