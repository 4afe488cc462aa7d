// A fade-through-colour scene change: a full-screen overlay kept alive across the load fades to
// opaque, the scene loads, and the overlay fades back out and goes. Timed in real seconds, so an
// ad that stops game time does not hold it.
#pragma once

#include "core/FadeOverlay.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>

class SceneFade : public engine::Behaviour<SceneFade> {
 public:
  // Real seconds of each half of the fade at speed multiplier 1.
  static constexpr float kFadeSeconds = 0.5f;

  // Starts the change; a scene that no recipe builds is logged and the overlay fades back at once.
  static void LoadScene(std::string sceneName, engine::Color color, float speedMultiplier);

  void visitRefs(engine::RefVisitor& v) override { v(overlay_); }

 private:
  engine::Routine Run(std::string sceneName, float seconds);
  engine::Routine Fade(float from, float to, float seconds);

  engine::Ref<FadeOverlay> overlay_;
};
