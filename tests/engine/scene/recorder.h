// A component that writes each callback it receives into a shared list, for order tests.
#pragma once

#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <string>
#include <vector>

namespace engine::testing {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Recorder : public Behaviour<Recorder> {
 public:
  std::string label = "r";
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal().push_back(label + ":" + what); }
};

inline constexpr float kFrame = 1.f / 60.f;

}  // namespace engine::testing
