/*
 * Checks the easing curves from three sides: exact end points, known values in between, and the
 * symmetry that ties the curves of a family together. The fixed values pin the shape, and the
 * symmetry checks extend this to points that have no listed value.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

// The end point test walks this list, so a curve that is not entered here is not covered by it.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuint, Ease::OutQuint,
    Ease::InOutQuint, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,
};

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Compared exactly, without a tolerance, so a curve that ends at 0.9999999 fails.
    EXPECT_EQ(evaluateEase(ease, 0), 0.f);
    EXPECT_EQ(evaluateEase(ease, 1), 1.f);
    EXPECT_EQ(evaluateEase(ease, -0.5f), 0.f) << "progress is clamped";
    EXPECT_EQ(evaluateEase(ease, 2), 1.f);
  }
}

TEST(Ease, MidValuesPerFamily) {
  // In-out curves are sampled at 0.25 or 0.75 because their midpoint is 0.5 whatever the family.
  // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The Back curves leave the 0 to 1
  // range, so the result must not be clamped, only the progress.
  const struct {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.25f, 0.015625f},  {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
  const std::pair<Ease, Ease> inOut[] = {{Ease::InSine, Ease::OutSine},
                                         {Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InQuint, Ease::OutQuint},
                                         {Ease::InBack, Ease::OutBack}};
  for (const auto& [in, out] : inOut) {
    // An out curve is its in curve turned by half a turn: OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19.
    // The tolerance absorbs the rounding of 1 - t.
    for (float t : {0.1f, 0.35f, 0.8f}) EXPECT_NEAR(evaluateEase(out, t), 1 - evaluateEase(in, 1 - t), 1e-5f);
  }
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuint, Ease::InOutBack}) {
    EXPECT_NEAR(evaluateEase(ease, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.3f}) EXPECT_NEAR(evaluateEase(ease, 1 - t), 1 - evaluateEase(ease, t), 1e-5f);
  }
}

}  // namespace
}  // namespace engine
