// The attribution wrapper: starts the install-attribution service and its ad-revenue module before
// its first frame, hears the conversion callbacks when asked to, forwards the push token for
// uninstall tracking, and carries every ad-revenue report of the ads to the revenue module. The
// developer key and the app id are deployment values ("attribution_dev_key", "attribution_app_id"
// in deployment.json), never logged.
#pragma once

#include "engine/scene/component.h"

#include <string>
#include <string_view>

class AppFlyerNorvu : public engine::Behaviour<AppFlyerNorvu> {
 public:
  // The last wrapper created; nothing reads it.
  static inline engine::Ref<AppFlyerNorvu> _instance;

  std::string appId;               // set by the scene from the deployment settings
  bool isDebug = false;            // debug mode of the service; conversion key names in the log
  bool getConversionData = false;  // hear the conversion callbacks

  // The developer key from the deployment settings; empty when it is missing.
  static std::string devKey();

  // One impression's revenue: value in units of currency; the network code comes from the network
  // text ("admob" in any case -> 1, else "max" -> 3, else 12), which is passed on as written.
  static void LogRevenue(std::string_view placement, std::string_view network, std::string_view unit,
                         std::string_view format, double value, std::string_view currency);
  // 1, 3 or 12 as above.
  static int NetworkCode(std::string_view network);
  // The push token handler: hands the token to uninstall tracking; never logged.
  static void OnTokenReceived(const std::string& token);

  // The conversion listener; each only logs through the service (and, in debug, key names here).
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

  void awake() override;
  void start() override;
};
