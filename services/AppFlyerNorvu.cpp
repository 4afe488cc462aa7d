/*
 * Connects the game to the attribution SDK. On awake the wrapper registers the push-token handler;
 * on start it sets the debug flags, builds the conversion callbacks, then initializes and starts
 * the SDK, in that order. Revenue reports and tokens take static paths that need no wrapper
 * instance, while the conversion callbacks go through a reference to this one and are dropped once
 * it is gone.
 */
#include "services/AppFlyerNorvu.h"

#include "core/DeploymentSettings.h"
#include "engine/log/log.h"
#include "sdk/attribution.h"
#include "sdk/push_messaging.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII text.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Conversion data describes the install: the log gets which keys came, not their values.
std::string KeyNames(const std::string& data) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // it takes the same exit as an array or a number. For {"a":1,"b":2} the result is "a, b".
  const auto parsed = nlohmann::json::parse(data, nullptr, false);
  if (!parsed.is_object()) return "(not an object)";
  std::string names;
  for (const auto& [name, value] : parsed.items()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

std::string AppFlyerNorvu::devKey() { return DeploymentSettings::Get("attribution_dev_key"); }

int AppFlyerNorvu::NetworkCode(std::string_view network) {
  const std::string lower = Lower(network);
  // The order decides when both words occur: "AdMob via Max" gives 1, "Max" gives 3, and an empty
  // or unknown name gives 12. The match is on substrings, so any name containing "max" counts.
  if (lower.find("admob") != std::string::npos) return 1;
  if (lower.find("max") != std::string::npos) return 3;
  return 12;
}

void AppFlyerNorvu::LogRevenue(std::string_view placement, std::string_view network, std::string_view unit,
                               std::string_view format, double value, std::string_view currency) {
  sdk::Attribution::defaultInstance().logAdRevenue(
      std::string(network), NetworkCode(network), value, std::string(currency),
      {{"ad_unit", std::string(unit)}, {"ad_type", std::string(format)}, {"placement", std::string(placement)}});
}

void AppFlyerNorvu::OnTokenReceived(const std::string& token) {
  sdk::Attribution::defaultInstance().updateServerUninstallToken(token);
}

void AppFlyerNorvu::awake() {
  sdk::PushMessaging::defaultInstance().addTokenReceived(GameServices::PushProjectId(),
                                                         &AppFlyerNorvu::OnTokenReceived);
  _instance = this;
}

void AppFlyerNorvu::start() {
  sdk::Attribution& attribution = sdk::Attribution::defaultInstance();
  attribution.setRevenueModuleDebug(isDebug);
  attribution.setIsDebug(isDebug);
  // The callbacks reach this wrapper only while it lives.
  const engine::Ref<AppFlyerNorvu> self(this);
  // Turns a member function into a plain callback that looks the wrapper up again at each call.
  auto forward = [self](void (AppFlyerNorvu::*callback)(const std::string&)) {
    return [self, callback](const std::string& text) {
      if (AppFlyerNorvu* wrapper = self.get()) (wrapper->*callback)(text);
    };
  };
  const sdk::ConversionListener listener{
      .onConversionDataSuccess = forward(&AppFlyerNorvu::onConversionDataSuccess),
      .onConversionDataFail = forward(&AppFlyerNorvu::onConversionDataFail),
      .onAppOpenAttribution = forward(&AppFlyerNorvu::onAppOpenAttribution),
      .onAppOpenAttributionFailure = forward(&AppFlyerNorvu::onAppOpenAttributionFailure),
  };
  // Without a deployment file no key is expected (the start said so); a file without it is a fault.
  if (devKey().empty() && DeploymentSettings::Found())
    engine::log::warn("No \"attribution_dev_key\" in deployment.json; attribution reports go nowhere");
  else if (devKey().empty())
    engine::log::info("No attribution developer key: attribution reports go nowhere");
  // Runs even with an empty key, after the warning or the note above. A null listener means that
  // no conversion callback of this wrapper is registered.
  attribution.initSDK(devKey(), appId, getConversionData ? &listener : nullptr);
  attribution.startRevenueModule();
  attribution.startSDK();
  engine::log::info("Attribution started");
}

void AppFlyerNorvu::onConversionDataSuccess(const std::string& conversionData) {
  // The full data goes to the service's own log; the game's log gets key names only, and only in
  // debug.
  sdk::Attribution::defaultInstance().log("didReceiveConversionData", conversionData);
  if (isDebug) engine::log::info("Conversion data received: {}", KeyNames(conversionData));
}

void AppFlyerNorvu::onConversionDataFail(const std::string& error) {
  sdk::Attribution::defaultInstance().log("didReceiveConversionDataWithError", error);
}

void AppFlyerNorvu::onAppOpenAttribution(const std::string& attributionData) {
  sdk::Attribution::defaultInstance().log("onAppOpenAttribution", attributionData);
}

void AppFlyerNorvu::onAppOpenAttributionFailure(const std::string& error) {
  sdk::Attribution::defaultInstance().log("onAppOpenAttributionFailure", error);
}
