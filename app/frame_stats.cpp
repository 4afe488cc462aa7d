/*
 * Collects raw times in seconds during a run and turns them into one line of milliseconds at the
 * end; every sample is kept, because the median and p99 are picked from the sorted whole.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameStats::addFrame(double seconds, std::size_t liveBodies) {
  frameSeconds_.push_back(seconds);
  peakBodies_ = std::max(peakBodies_, liveBodies);
}

void FrameStats::addStep(double seconds) { stepSeconds_.push_back(seconds); }

namespace {

// The value at that fraction of the sorted samples (nearest rank), in ms; 0 without samples.
double msAt(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  // Adding 0.5 before the cut rounds to the nearest: for 100 samples at 0.99, 99.5 becomes rank
  // 99, which is index 98.
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.5);
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] * 1e3;
}

}  // namespace

std::string FrameStats::summary() const {
  // Copies are sorted, so the samples stay in order of arrival.
  std::vector<double> frames = frameSeconds_, steps = stepSeconds_;
  std::sort(frames.begin(), frames.end());
  std::sort(steps.begin(), steps.end());
  char line[200];
  std::snprintf(
      line, sizeof line,
      "stats: frames %zu, frame ms median %.2f p99 %.2f max %.2f, step ms median %.2f p99 %.2f, peak bodies %zu",
      frames.size(), msAt(frames, 0.5), msAt(frames, 0.99), frames.empty() ? 0.0 : frames.back() * 1e3,
      msAt(steps, 0.5), msAt(steps, 0.99), peakBodies_);
  return line;
}

}  // namespace app
