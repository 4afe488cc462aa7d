// The template's loading screen: it loads "GamePlay" in the background with its activation held
// back while a progress bar fills and a "LOADING ." text cycles its dots, then lets "GamePlay" in
// once the first app-open ad has been dismissed or about 2.5 seconds have passed (150 frames at 60
// frames a second), one frame later while an app-open ad is on screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/transient.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StartLoading : public engine::Behaviour<StartLoading> {
 public:
  static constexpr float kReadyProgress = 0.9f;  // a held background load is ready to activate
  static constexpr double kTimeToWait = 3;       // timePassed beyond which no app-open ad is waited for

  // Set by the scene.
  engine::Ref<engine::Text> txtLoading;
  engine::Ref<engine::Image> progressBar;  // its fill goes from 0 to 1 with the load

  // Grows by the physics step's length (0.02 s) once a frame, whatever the frame's real length.
  double timePassed() const { return state_.value.timePassed; }
  // The bar for a load's progress: full exactly when the load is ready, never beyond.
  static float FillFor(float progress);

  void start() override;
  void update() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(txtLoading);
    v(progressBar);
  }

 private:
  engine::Routine ChangeScene();
  engine::Routine LoadingText();

  struct State {
    double timePassed = 0;
  };
  engine::Transient<State> state_;
};
