// The reachability stand-in: a starting state and changes at given times, as the settings script it.
// Settings section "network": {"online": true, "changes": [{"at": 30, "online": true}, ...]};
// "at" is in seconds of the engine's real time since start, the changes in any order. An answer is
// recorded as a call only when it differs from the last one, so a poll once a second does not
// flood the record.
#pragma once

#include "sdk/reachability.h"

#include <optional>

namespace sdk {

class LocalReachability final : public Reachability {
 public:
  // The stand-in behind Reachability::defaultInstance().
  static LocalReachability& instance();

  bool isReachable() override;

 private:
  std::optional<bool> lastAnswer_;
};

}  // namespace sdk
