/*
 * Runs the loading screen as two routines started together: one drives the scene load, the other
 * cycles the text. ChangeScene first follows the load to its ready mark, then waits for the ad or
 * the time limit, and only then allows activation. The time it compares against is advanced by
 * update(), so that wait depends on the component being updated.
 */
#include "ui/StartLoading.h"

#include "core/SceneName.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/AppOpenAdManager.h"

#include <array>

namespace {

constexpr std::array<const char*, 3> kTexts{"LOADING .", "LOADING ..", "LOADING ..."};
constexpr double kTextStepSeconds = 1;  // of game time

}  // namespace

// A progress of 0.45 fills half the bar; 0.9 fills it, and anything above is clamped to 1.
float StartLoading::FillFor(float progress) { return engine::clamp01(progress / kReadyProgress); }

void StartLoading::start() {
  engine::Time::setTargetFrameRate(60);
  if (engine::Image* bar = progressBar.get()) bar->setFillAmount(0);
  startRoutine(ChangeScene());
  startRoutine(LoadingText());
}

void StartLoading::update() { state_.value.timePassed += engine::Time::fixedDeltaTime(); }

engine::Routine StartLoading::ChangeScene() {
  const std::shared_ptr<engine::SceneLoad> load =
      engine::Engine::current().scenes().loadSceneAsync(SceneName::GAME_PLAY);
  if (!load) {
    engine::log::error("The loading screen cannot load \"{}\", so it stays; register the scene's recipe",
                       SceneName::GAME_PLAY);
    co_return;
  }
  // Set before the first co_await, so the scene cannot come in while this routine is suspended.
  load->allowSceneActivation = false;
  for (;;) {
    if (engine::Image* bar = progressBar.get()) bar->setFillAmount(FillFor(load->progress()));
    // Tested after the bar is drawn, so the bar shows full before the loop ends. The mark is the
    // ready value rather than 1 because activation is still held back.
    if (load->progress() >= kReadyProgress) break;
    co_await engine::nextFrame();
  }
  while (!AppOpenAdManager::IsShowFirstTime && state_.value.timePassed <= kTimeToWait) co_await engine::nextFrame();
  // An ad on screen gets one frame; the scene then comes in under it.
  if (AppOpenAdManager::Instance().isShowingAd) co_await engine::nextFrame();
  load->allowSceneActivation = true;
}

engine::Routine StartLoading::LoadingText() {
  // The loop has no exit of its own; the modulo wraps step 3 back to the first text.
  for (size_t step = 0;; ++step) {
    if (engine::Text* text = txtLoading.get()) text->text = kTexts[step % kTexts.size()];
    co_await engine::waitSeconds(kTextStepSeconds);
  }
}
