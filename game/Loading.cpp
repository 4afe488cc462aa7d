/*
 * Runs the loading screen as two routines side by side: one loads "Home" and decides when it may
 * come in, the other animates the text and the bar. They share only the progress bar, which the
 * text routine brings to 0.9 and the scene routine completes. The ad step hands control to
 * OnAppOpenStepDone, whose fade finally releases the scene.
 */
#include "game/Loading.h"

#include "core/GameController.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/OverlayFade.h"
#include "services/AppOpenAdManager.h"

#include <array>

namespace {

constexpr float kReadyProgress = 0.9f;  // everything loaded, waiting for activation
constexpr std::array<const char*, 3> kTexts{"LOADING .", "LOADING ..", "LOADING ..."};

}  // namespace

void Loading::start() {
  engine::Time::setTargetFrameRate(60);
  if (engine::Image* bar = progressBar.get()) bar->setFillAmount(0);
  startRoutine(ChangeScene());
  startRoutine(LoadingText());
}

void Loading::FillBar(float to, float seconds, std::function<void()> done) {
  engine::Image* bar = progressBar.get();
  if (!bar) return;
  engine::Tween fill = engine::tweenValue(
      *bar, [bar] { return bar->fillAmount(); }, to, seconds, [bar](float amount) { bar->setFillAmount(amount); });
  fill.setRealTime(true);
  if (done) fill.onComplete(std::move(done));
}

engine::Routine Loading::ChangeScene() {
  const std::shared_ptr<engine::SceneLoad> load = engine::Engine::current().scenes().loadSceneAsync("Home");
  if (!load) {
    engine::log::error("The loading screen cannot load \"Home\", so the game stays on it; register the menu's recipe");
    co_return;
  }
  // Must be set before the first wait, or "Home" could replace this screen as soon as it is
  // loaded.
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    countDown_ -= engine::Time::unscaledDeltaTime();
    // The countdown stays at or below zero once it has run out, so this block repeats, ad request
    // included, until "Home" is in.
    if (load->progress() >= kReadyProgress && countDown_ <= 0) {
      FillBar(1, kBarFillSeconds);
      co_await engine::waitRealSeconds(kBarFillSeconds);
      AppOpenAdManager::Instance().ShowAdIfAvailable([load] { OnAppOpenStepDone(load); });
    }
    co_await engine::nextFrame();
  }
}

// The banner call comes before the early return, so it is made even when "Home" is already in.
void Loading::OnAppOpenStepDone(const std::shared_ptr<engine::SceneLoad>& load) {
  if (GameController* hub = GameController::Instance.get())
    if (AdsController* ads = hub->adsController.get()) ads->CallInitBannerAdmob();
  // An app-open ad that closes after "Home" has come in (a later request let it in) must not
  // black the menu out: the overlay fades in only while "Home" still waits.
  if (load->isDone()) return;
  FadeOverlayTo(
      1, [load] { load->allowSceneActivation = true; }, true);
}

engine::Routine Loading::LoadingText() {
  // The bar reaches 0.5 after 1.5 seconds and 0.9 a second later. The Ref guards the second
  // stretch against a loader destroyed meanwhile.
  FillBar(0.5f, 1.5f, [self = engine::Ref<Loading>(this)] {
    if (self) self->FillBar(0.9f, 1);
  });
  for (size_t step = 0;; ++step) {
    if (engine::Text* text = txtLoading.get()) text->text = kTexts[step % kTexts.size()];
    co_await engine::waitRealSeconds(kTextStepSeconds);
  }
}
