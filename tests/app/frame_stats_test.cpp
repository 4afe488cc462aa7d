#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameStats, ReportsFramesStepsAndPeakBodies) {
  FrameStats stats;
  // 1..200 ms frames in a shuffled order, a step of 1..100 tenths of a ms every other frame; the
  // bodies peak in the middle of the run.
  for (int i = 0; i < 200; ++i) {
    const int ms = (i * 37) % 200 + 1;
    stats.addFrame(ms / 1000.0, i == 90 ? 2600 : 100);
    if (i % 2 == 0) stats.addStep(((i / 2) * 37 % 100 + 1) / 10000.0);
  }
  EXPECT_EQ(stats.summary(),
            "stats: frames 200, frame ms median 100.00 p99 198.00 max 200.00, step ms median 5.00 p99 9.90, "
            "peak bodies 2600");
  EXPECT_EQ(FrameStats().summary(),
            "stats: frames 0, frame ms median 0.00 p99 0.00 max 0.00, step ms median 0.00 p99 0.00, peak bodies 0");
}

}  // namespace
}  // namespace app
