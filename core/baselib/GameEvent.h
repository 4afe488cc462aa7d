// The message types raised on the message router.
#pragma once

#include <string>

class GameEvent {
 public:
  // Raised once per completed purchase.
  struct OnIAPSucsses {
    std::string googleItemID;
  };
};
