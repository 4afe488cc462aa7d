/*
 * Plays the attribution service: calls are written to the service log, and startSDK schedules the
 * conversion callbacks that the settings describe. initSDK stores a copy of the listener and
 * startSDK works from it, so initSDK has to come first for a callback to be reported. A mutex
 * guards that stored listener. Keys, tokens and unstructured text reach the record through
 * secret(), while the listener receives the full conversion data.
 */
#include "sdk/local_attribution.h"

#include "sdk/stand_in.h"

namespace sdk {
namespace {

// conversionError wins over conversionData when set; appOpenAttribution is reported in addition to
// either.
struct AttributionSettings {
  nlohmann::json conversionData = nlohmann::json::object();
  std::optional<std::string> conversionError;
  std::optional<nlohmann::json> appOpenAttribution;
  Delivery delivery;
};

nlohmann::json objectOfTexts(const SettingsSection& s, std::string_view key) {
  const nlohmann::json* value = s.raw(key);
  // An absent "conversion_data" gives an empty object, so by default the success callback receives
  // "{}".
  if (!value) return nlohmann::json::object();
  if (!value->is_object()) s.fail(key, "expected an object of texts");
  for (const auto& [name, text] : value->items())
    if (!text.is_string()) s.fail(key, "expected an object of texts");
  return *value;
}

AttributionSettings readAttributionSettings(const SettingsSection& s) {
  AttributionSettings settings;
  settings.conversionData = objectOfTexts(s, "conversion_data");
  // The presence of the key selects failure, whatever text it holds.
  if (s.has("conversion_error")) settings.conversionError = s.text("conversion_error", "");
  if (s.has("app_open_attribution")) settings.appOpenAttribution = objectOfTexts(s, "app_open_attribution");
  settings.delivery = s.delivery();
  return settings;
}

const SettingsReader<AttributionSettings> attributionSettings("attribution", &readAttributionSettings);

// Conversion data carries install details: the record shows which keys came, not their values.
nlohmann::json keyNames(const nlohmann::json& object) {
  // {"source": "x", "campaign": "y"} gives ["campaign", "source"], because a nlohmann::json object
  // iterates in key order.
  nlohmann::json names = nlohmann::json::array();
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

}  // namespace

Attribution& Attribution::defaultInstance() { return Installed<Attribution>::orStandIn(&LocalAttribution::instance); }

void Attribution::install(Attribution* replacement) { Installed<Attribution>::replacement = replacement; }

LocalAttribution& LocalAttribution::instance() {
  static LocalAttribution standIn;
  return standIn;
}

void LocalAttribution::setRevenueModuleDebug(bool isDebug) {
  ServiceLog::call("attribution", "set_revenue_module_debug", {{"debug", isDebug}});
}

void LocalAttribution::setIsDebug(bool isDebug) { ServiceLog::call("attribution", "set_debug", {{"debug", isDebug}}); }

void LocalAttribution::initSDK(const std::string& devKey, const std::string& appId,
                               const ConversionListener* listener) {
  ServiceLog::call("attribution", "init",
                   {{"dev_key", secret(devKey)}, {"app_id", secret(appId)}, {"listener", listener != nullptr}});
  std::lock_guard lock(mutex_);
  // Cleared first, so a second initialisation without a listener drops the earlier one.
  listener_.reset();
  if (listener) listener_ = *listener;
}

void LocalAttribution::startRevenueModule() { ServiceLog::call("attribution", "start_revenue_module"); }

void LocalAttribution::startSDK() {
  ServiceLog::call("attribution", "start");
  std::optional<ConversionListener> listener;
  {
    // Copied under the lock and used after its release, so deliver() runs without the mutex held,
    // and a later initSDK does not change callbacks already scheduled.
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (!listener) return;
  const AttributionSettings& settings = attributionSettings();
  if (settings.conversionError) {
    deliver(settings.delivery, "attribution", "conversion_data_fail", {{"error", *settings.conversionError}},
            [callback = listener->onConversionDataFail, error = *settings.conversionError] {
              // A listener may leave a callback unset, and calling an empty std::function throws.
              if (callback) callback(error);
            });
  } else {
    deliver(settings.delivery, "attribution", "conversion_data_success", {{"keys", keyNames(settings.conversionData)}},
            [callback = listener->onConversionDataSuccess, data = settings.conversionData.dump()] {
              if (callback) callback(data);
            });
  }
  // Independent of the conversion outcome: a failed conversion can still be followed by an
  // app-open attribution.
  if (settings.appOpenAttribution)
    deliver(settings.delivery, "attribution", "app_open_attribution",
            {{"keys", keyNames(*settings.appOpenAttribution)}},
            [callback = listener->onAppOpenAttribution, data = settings.appOpenAttribution->dump()] {
              if (callback) callback(data);
            });
}

void LocalAttribution::log(const std::string& methodName, const std::string& text) {
  // The false argument turns a syntax error into a discarded value instead of an exception. That
  // value is not an object, so plain text is recorded as a secret, and so is a JSON array such as
  // [1, 2].
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  nlohmann::json arguments = {{"method", methodName}};
  if (parsed.is_object())
    arguments["keys"] = keyNames(parsed);
  else
    arguments["text"] = secret(text);
  ServiceLog::call("attribution", "log", std::move(arguments));
}

void LocalAttribution::updateServerUninstallToken(const std::string& token) {
  ServiceLog::call("attribution", "update_uninstall_token", {{"token", secret(token)}});
}

void LocalAttribution::logAdRevenue(const std::string& network, int networkCode, double value,
                                    const std::string& currency,
                                    const std::vector<std::pair<std::string, std::string>>& parameters) {
  // The parameter pairs become an array of [name, value] arrays, which keeps their order and any
  // repeated name.
  ServiceLog::call("attribution", "log_ad_revenue",
                   {{"network", network},
                    {"network_code", networkCode},
                    {"value", value},
                    {"currency", currency},
                    {"parameters", nlohmann::json(parameters)}});
}

}  // namespace sdk
