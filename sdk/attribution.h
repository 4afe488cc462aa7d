// The install-attribution service and its ad-revenue module, as the attribution wrapper uses them.
// Conversion callbacks come only to a listener given at initialisation, on the main thread on a
// later frame, once the service has started.
// Settings section "attribution": "conversion_data" (an object of texts reported on success),
// "conversion_error" (a text: report this failure instead), "app_open_attribution" (an object:
// also report an app-open attribution), "delay" and "delivery".
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The four conversion callbacks; each takes the data or the error as text (data as a JSON object).
struct ConversionListener {
  std::function<void(const std::string& conversionData)> onConversionDataSuccess;
  std::function<void(const std::string& error)> onConversionDataFail;
  std::function<void(const std::string& attributionData)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

class Attribution {
 public:
  static void setRevenueModuleDebug(bool isDebug);
  static void setIsDebug(bool isDebug);
  // No listener: no conversion callbacks.
  static void initSDK(const std::string& devKey, const std::string& appId, const ConversionListener* listener);
  static void startRevenueModule();
  static void startSDK();
  // The service's own log; the text is recorded by its key names when it is a JSON object.
  static void log(const std::string& methodName, const std::string& text);
  static void updateServerUninstallToken(const std::string& token);
  // networkCode: the ad-revenue module's number for the mediation network.
  static void logAdRevenue(const std::string& network, int networkCode, double value, const std::string& currency,
                           const std::vector<std::pair<std::string, std::string>>& parameters);
};

}  // namespace sdk
