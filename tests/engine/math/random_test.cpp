// One seeded generator: the same seed repeats the same numbers, which is what makes a headless run
// with --seed repeat exactly.
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<float> draws(uint64_t seed) {
  Random::seed(seed);
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::range(0, 1000)));
  return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

TEST(RandomTest, RangesKeepToTheirBoundsAndEmptyRangesGiveTheirMinimum) {
  Random::seed(1);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::range(2, 5);  // 2, 3 or 4
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5);
    sawMin |= n == 2;
    sawMax |= n == 4;
    const float f = Random::range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(Random::range(3, 3), 3);
  EXPECT_EQ(Random::range(5, 2), 5);
  EXPECT_EQ(Random::range(2.f, 2.f), 2.f);
  EXPECT_EQ(Random::range(4.f, 1.f), 4.f);
}

}  // namespace
}  // namespace engine
