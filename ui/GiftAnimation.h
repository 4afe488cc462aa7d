// The motion of a gift's animated picture: a steady turn or a soft pulse of the object it sits on.
// It counts real time, like the popups' own tweens, so a reward shown over a paused game still moves.
// Each activation starts the motion afresh, so a picture reused from the pool looks like a new one.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transient.h"

class GiftAnimation : public engine::Behaviour<GiftAnimation> {
 public:
  enum class Motion { Turn, Pulse };

  Motion motion = Motion::Pulse;
  float degreesPerSecond = 60;  // Turn: counter-clockwise
  float pulseSeconds = 1;       // Pulse: one swell and back
  float pulseAmount = 0.1f;     // Pulse: the largest scale is 1 + this

  void onEnable() override;
  void update() override;

 private:
  struct Phase {
    float seconds = 0;  // real time since the activation
  };
  engine::Transient<Phase> phase_;
};
