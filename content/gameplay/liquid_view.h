// The liquid's own view: a camera larger than the screen that counts when the game asks whether a
// drop (or a topping) is visible, but is never drawn. It is switched on when a frame begins, for the
// physics steps' visibility tests, and off again before the frame is drawn. So drops stay "visible"
// until they pass the pipes' bounds (1 unit beyond the screen) and are removed by the bounds rule,
// with the drinking sound while the phone is tilted, rather than silently as soon as they leave the
// screen.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace content {

class LiquidView : public engine::Behaviour<LiquidView> {
 public:
  LiquidView() = default;
  // A copy takes part in no frame until it is enabled.
  LiquidView(const LiquidView& other) : engine::Behaviour<LiquidView>(other) {}

  // The camera of the same object; it is taken when the view wakes.
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // The frame hooks: the camera is on from the start of a frame to the end of its updates.
  struct Hook final : engine::EngineSystem {
    engine::Ref<engine::Camera> camera;
    void beginFrame() override;
    void endUpdate() override;
  };
  Hook hook_;
  engine::Engine* engine_ = nullptr;  // the engine the hooks are registered with, while enabled
};

}  // namespace content
