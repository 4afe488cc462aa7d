/*
 * Adds up real time since the activation and computes each pose from that total, not from the
 * previous pose, so frame length causes no drift.
 */
#include "ui/GiftAnimation.h"

#include "engine/scene/time.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530718f;

}  // namespace

void GiftAnimation::onEnable() {
  phase_.value.seconds = 0;
  transform().setLocalRotation(0);
  transform().setLocalScale({1, 1, 1});
}

void GiftAnimation::update() {
  const float dt = engine::Time::unscaledDeltaTime();
  float& seconds = phase_.value.seconds;
  seconds += dt;
  switch (motion) {
    case Motion::Turn: transform().setLocalRotation(std::fmod(degreesPerSecond * seconds, 360.f)); break;
    case Motion::Pulse: {
      // With the defaults, 0.25 s gives swell 0.5 and scale 1.05, 0.5 s gives scale 1.1, and 1 s
      // is back at 1.
      const float swell = 0.5f - 0.5f * std::cos(kTwoPi * seconds / pulseSeconds);  // 0 .. 1 .. 0
      const float scale = 1 + pulseAmount * swell;
      transform().setLocalScale({scale, scale, 1});
      break;
    }
  }
}
