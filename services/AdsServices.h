// What the ads managers need from the services around them: the hub's analytics, whether the
// network is reachable, and the user's consent choice that both ad SDKs are given.
#pragma once

#include <string>

class AnalyticsController;

class AdsServices {
 public:
  AdsServices() = delete;

  // The hub's analytics component; null without a hub (the ads then report nothing).
  static AnalyticsController* Analytics();
  static bool NetworkReachable();
  static bool UserConsent();
  // An event sent to the analytics SDK at once, ready or not, with exactly these four parameters
  // ("ad_source", "ad_format", "value", "currency"); a failure to send is swallowed.
  static void SendStraightToAnalytics(const std::string& eventName, const std::string& adSource,
                                      const std::string& adFormat, double value, const std::string& currency);
};
