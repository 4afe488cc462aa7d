// The attribution stand-in: records every call (keys as secrets, conversion data by key names) and
// reports the conversion data of the settings to the listener once the service has started.
// Settings section "attribution": "conversion_data" (an object of texts reported on success),
// "conversion_error" (a text: report this failure instead), "app_open_attribution" (an object:
// also report an app-open attribution), "delay" and "delivery".
#pragma once

#include "sdk/attribution.h"

#include <mutex>
#include <optional>

namespace sdk {

class LocalAttribution final : public Attribution {
 public:
  // The stand-in behind Attribution::defaultInstance().
  static LocalAttribution& instance();

  void setRevenueModuleDebug(bool isDebug) override;
  void setIsDebug(bool isDebug) override;
  void initSDK(const std::string& devKey, const std::string& appId, const ConversionListener* listener) override;
  void startRevenueModule() override;
  void startSDK() override;
  void log(const std::string& methodName, const std::string& text) override;
  void updateServerUninstallToken(const std::string& token) override;
  void logAdRevenue(const std::string& network, int networkCode, double value, const std::string& currency,
                    const std::vector<std::pair<std::string, std::string>>& parameters) override;

 private:
  std::mutex mutex_;
  std::optional<ConversionListener> listener_;  // the one given at initialisation
};

}  // namespace sdk
