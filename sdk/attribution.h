// The install-attribution service and its ad-revenue module, as the attribution wrapper uses them.
// Conversion callbacks come only to a listener given at initialisation, on the main thread on a
// later frame, once the service has started.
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
  virtual ~Attribution() = default;

  virtual void setRevenueModuleDebug(bool isDebug) = 0;
  virtual void setIsDebug(bool isDebug) = 0;
  // devKey and appId: the deployment's keys of the service. No listener: no conversion callbacks.
  virtual void initSDK(const std::string& devKey, const std::string& appId, const ConversionListener* listener) = 0;
  virtual void startRevenueModule() = 0;
  virtual void startSDK() = 0;
  // The service's own log; the text is recorded by its key names when it is a JSON object.
  virtual void log(const std::string& methodName, const std::string& text) = 0;
  virtual void updateServerUninstallToken(const std::string& token) = 0;
  // networkCode: the ad-revenue module's number for the mediation network.
  virtual void logAdRevenue(const std::string& network, int networkCode, double value, const std::string& currency,
                            const std::vector<std::pair<std::string, std::string>>& parameters) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Attribution& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Attribution* replacement);
};

}  // namespace sdk
