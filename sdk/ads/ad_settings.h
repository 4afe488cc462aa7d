// How the local ad networks behave, per kind of ad: whether a request fills, how its answers come
// (delay, or late, twice, never, on a worker), whether showing fails, what an impression pays and
// whether a rewarded ad grants its reward. Read from the "ads" section of the services settings:
//   "ads": {"interstitial": {"fill": "always" | "never" | N, "delay": 0.5, "delivery": "once",
//           "display_fails": false, "revenue": 0.0125, "currency": "USD", "grants_reward": true,
//           "network": "LocalNetwork"},
//           "rewarded": {...}, "banner": {...}, "app_open": {...}, "collapsible_banner": {...},
//           "rewarded_interstitial": {...},
//           "auto_close_seconds": 4, "reward_seconds": 3, "initialise": {"delay": 0.3}}
// The defaults fill every request after half a second, as a healthy network would.
#pragma once

#include "sdk/stand_in.h"

#include <optional>
#include <string>

namespace sdk {

struct AdKindSettings {
  int fillEvery = 1;                   // 1 fills every request, N every Nth, 0 none
  Delivery load{.delaySeconds = 0.5};  // how load answers come
  bool displayFails = false;           // every show fails to display
  double revenue = 0.001;              // per impression, in units of currency
  std::string currency = "USD";
  bool grantsReward = true;  // rewarded kinds: watched to the end (false: closed early)
  std::string network = "LocalNetwork";
};

struct AdsSettings {
  AdKindSettings interstitial{.revenue = 0.0125};
  AdKindSettings rewarded{.revenue = 0.02};
  AdKindSettings banner{.revenue = 0.0008};
  AdKindSettings appOpen{.revenue = 0.008};
  AdKindSettings collapsibleBanner{.revenue = 0.0012};
  AdKindSettings rewardedInterstitial{.revenue = 0.015};
  Delivery initialise{.delaySeconds = 0.3};  // how the SDKs' ready callbacks come
  // A full-screen ad closes by itself this many real seconds after it opens; 0 waits for its close
  // control. Unset: 4 in headless runs, 0 with a window.
  std::optional<float> autoCloseSeconds;
  float rewardSeconds = 3;  // a rewarded ad's countdown before its reward is earned

  // The settings file's (tests load theirs through ServiceSettings::loadText).
  static const AdsSettings& current();
};

}  // namespace sdk
