// How the local ad networks behave, per kind of ad: whether a request fills, how long a load takes,
// whether showing fails, what an impression pays and whether a rewarded ad grants its reward.
// Filled from the "ads" section of the services settings; the defaults fill every request after
// half a second, as a healthy network would.
#pragma once

#include <cstdint>
#include <string>

namespace sdk {

struct AdKindSettings {
  int fillEvery = 1;           // 1 fills every request, N every Nth, 0 none
  float latencySeconds = 0.5f; // real seconds from a load to its answer
  bool displayFails = false;   // every show fails to display
  double revenue = 0.001;      // per impression, in units of currency
  std::string currency = "USD";
  bool grantsReward = true;    // rewarded kinds: watched to the end (false: closed early)
  std::string network = "LocalNetwork";
};

struct AdsSettings {
  AdKindSettings interstitial{.revenue = 0.0125};
  AdKindSettings rewarded{.revenue = 0.02};
  AdKindSettings banner{.revenue = 0.0008};
  AdKindSettings appOpen{.revenue = 0.008};
  AdKindSettings collapsibleBanner{.revenue = 0.0012};
  AdKindSettings rewardedInterstitial{.revenue = 0.015};
  // A full-screen ad closes by itself this many real seconds after it opens; 0 waits for its close
  // control. Headless runs default to 4, windowed ones to 0.
  float autoCloseSeconds = 0;
  float rewardSeconds = 3;  // a rewarded ad's countdown before its reward is earned

  static const AdsSettings& current();
  static void set(AdsSettings settings);
};

}  // namespace sdk
