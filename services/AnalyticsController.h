// Analytics: event helpers and user properties. No analytics service is wired into this build
// yet, so it never becomes ready and sends nothing.
#pragma once

#include "engine/scene/component.h"

#include <string>

class AnalyticsController : public engine::Behaviour<AnalyticsController> {
 public:
  // Sends the profile's retention, days played, paying type and level as user properties, only
  // once analytics is ready.
  static void SetUserProperties();
  // One ad-revenue event; value in units of currency.
  static void LogAdsRevenue(const std::string& name_event, const std::string& ad_source, const std::string& ad_unit_name,
                            const std::string& ad_format, double value, const std::string& currency);

  // The interstitial and rewarded funnels of the ads manager.
  void LogInterLoad() {}
  void LogInterShow(const std::string&) {}
  void LogInterClick() {}
  void LogRequestVideoReward(const std::string&) {}
  void LogWatchVideo(const std::string&, bool, bool, const std::string&) {}
  void LogVideoRewardShow(const std::string&) {}
  void LogClickToVideoReward(const std::string&) {}
  void LogVideoRewardShowDone(const std::string&) {}
  void LogVideoRewardLoadFail(const std::string&, const std::string&) {}
};
