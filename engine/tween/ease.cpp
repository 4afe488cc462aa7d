// The usual polynomial, sine and back curves, written out so each is a few multiplications.
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // overshoot of In/OutBack, about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // same overshoot for each half of InOutBack

float pow5(float x) { return x * x * x * x * x; }

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Returning here keeps both ends exact, which the sine curves could miss through float rounding.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Time left: each Out curve is its In curve run backwards, 1 - f(u).
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // The factor 2 makes the halves meet: at t = 0.5 both give 0.5, as do 4 and 16 for the cubic
    // and quint.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuint: return pow5(t);
    case Ease::OutQuint: return 1 - pow5(u);
    case Ease::InOutQuint: return t < 0.5f ? 16 * pow5(t) : 1 - 16 * pow5(u);
    // Negative until t passes kBack / (kBack + 1), about 0.63; t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: return 1 - u * u * ((kBack + 1) * u - kBack);
    case Ease::InOutBack: {
      if (t < 0.5f) {
        // Stretches the half to 0..1, then halves the result: t = 0.25 gives x = 0.5 and about
        // -0.1.
        const float x = 2 * t;
        return x * x * ((kBackInOut + 1) * x - kBackInOut) / 2;
      }
      const float x = 2 * u;
      return 1 - x * x * ((kBackInOut + 1) * x - kBackInOut) / 2;
    }
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace engine
