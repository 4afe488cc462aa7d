#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameStats, ReportsMedianP99MaxAndPeakBodies) {
  FrameStats stats;
  // 1..200 ms in a shuffled order; the bodies peak in the middle of the run.
  for (int i = 0; i < 200; ++i) {
    const int ms = (i * 37) % 200 + 1;
    stats.addFrame(ms / 1000.0, i == 90 ? 2600 : 100);
  }
  EXPECT_EQ(stats.summary(), "stats: frames 200, frame ms median 100.00 p99 198.00 max 200.00, peak bodies 2600");
  EXPECT_EQ(FrameStats().summary(), "stats: frames 0, frame ms median 0.00 p99 0.00 max 0.00, peak bodies 0");
}

}  // namespace
}  // namespace app
