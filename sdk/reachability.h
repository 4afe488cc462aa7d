// Network reachability as the game asks for it: whether the device can reach the internet now.
#pragma once

namespace sdk {

class Reachability {
 public:
  virtual ~Reachability() = default;

  // Whether the network is reachable now. Main thread.
  virtual bool isReachable() = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Reachability& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Reachability* replacement);
};

}  // namespace sdk
