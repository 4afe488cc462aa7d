/*
 * Collects each frame's time and the highest body count, and works out the percentiles from a
 * sorted copy when summary() is called, leaving the collected order alone.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameStats::addFrame(double seconds, std::size_t liveBodies) {
  frameSeconds_.push_back(seconds);
  peakBodies_ = std::max(peakBodies_, liveBodies);
}

std::string FrameStats::summary() const {
  std::vector<double> sorted = frameSeconds_;
  std::sort(sorted.begin(), sorted.end());
  // The value at that fraction of the sorted frames (nearest rank); 0 without frames.
  auto at = [&](double fraction) {
    if (sorted.empty()) return 0.0;
    // Adding 0.5 before the cut rounds to the nearest rank, counted from 1: 200 frames at 0.99
    // give 198, index 197.
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.5);
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] * 1e3;
  };
  char line[160];
  std::snprintf(line, sizeof line, "stats: frames %zu, frame ms median %.2f p99 %.2f max %.2f, peak bodies %zu",
                sorted.size(), at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back() * 1e3, peakBodies_);
  return line;
}

}  // namespace app
