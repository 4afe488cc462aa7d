// The game's random numbers: one seeded generator, so a headless run with --seed repeats exactly.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(uint64_t seed) { generator().seed(seed); }
  // Uniform in [min, max], both ends included.
  static float range(float min, float max) {
    if (max < min) return min;
    // The distribution's open end can round onto the value past max; that draw counts as max.
    return std::min(std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(generator()), max);
  }
  // Uniform in [min, maxExclusive); min when the range is empty.
  static int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
  }
  static float value() { return range(0.f, 1.f); }

 private:
  static std::mt19937_64& generator() {
    static std::mt19937_64 engine{0x5eed};
    return engine;
  }
};

}  // namespace engine
