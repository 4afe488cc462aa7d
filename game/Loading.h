// The first scene's loader: it loads "Home" in the background with its activation held back, shows
// a progress bar and a cycling "LOADING ." text, and lets "Home" in once at least 12 seconds have
// passed and the app-open ad step is over; then the banner starts and the overlay fades in.
// Everything here counts real time, so the scene moves on even while the game's time scale is 0.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <memory>

namespace engine {
class Image;
class SceneLoad;
class Text;
}  // namespace engine

class Loading : public engine::Behaviour<Loading> {
 public:
  static constexpr float kCountDown = 12;         // real seconds before "Home" may activate
  static constexpr float kBarFillSeconds = 0.1f;  // the bar's last stretch, then the app-open request
  static constexpr float kTextStepSeconds = 1;

  engine::Ref<engine::Text> txtLoading;
  engine::Ref<engine::Image> progressBar;  // filled from 0 to 1

  // The continuation of the app-open step (may run several times): the banner starts and, while
  // "Home" has not come in yet, the overlay fades in; the first fade to complete lets it activate.
  static void OnAppOpenStepDone(const std::shared_ptr<engine::SceneLoad>& load);

  void start() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(txtLoading);
    v(progressBar);
  }

 private:
  engine::Routine ChangeScene();
  engine::Routine LoadingText();
  void FillBar(float to, float seconds, std::function<void()> done = {});

  float countDown_ = kCountDown;  // real seconds still to wait
};
