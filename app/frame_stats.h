// What --stats reports at exit: how long whole frames took (update, physics, drawing and showing,
// the wait for the frame rate left out), how long the physics backend took to solve a step, and the
// most physics bodies alive at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  void addFrame(double seconds, std::size_t liveBodies);
  void addStep(double seconds);
  // One line: "stats: frames N, frame ms median M p99 P max X, step ms median S p99 Q, peak bodies B".
  std::string summary() const;

 private:
  std::vector<double> frameSeconds_, stepSeconds_;
  std::size_t peakBodies_ = 0;
};

}  // namespace app
