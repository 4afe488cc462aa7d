// The install-attribution wrapper. No attribution SDK is wired into this build yet, so revenue
// reports go nowhere.
#pragma once

#include <string>

class AppFlyerNorvu {
 public:
  // One ad impression's revenue; value in units of currency.
  static void LogRevenue(const std::string& placement, const std::string& network, const std::string& unit,
                         const std::string& format, double value, const std::string& currency);
};
