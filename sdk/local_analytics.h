// The analytics stand-in: records every event, with its parameters in order, and every user property.
// Settings section "analytics": "reject" (a list of event names whose sending throws, as a service
// rejecting them would).
#pragma once

#include "sdk/analytics.h"

namespace sdk {

class LocalAnalytics final : public Analytics {
 public:
  // The stand-in behind Analytics::defaultInstance().
  static LocalAnalytics& instance();

  void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
};

}  // namespace sdk
