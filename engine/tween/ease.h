// Easing curves for tweens: map linear progress in [0, 1] to eased progress.
#pragma once

namespace engine {

// In = slow start, Out = slow end, InOut = both. Back overshoots (below 0 or above 1) and returns.
// Tweens use OutQuad unless told otherwise.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]; the result is exactly 0 at t = 0 and exactly 1 at t = 1 for every curve.
float evaluateEase(Ease ease, float t);

}  // namespace engine
