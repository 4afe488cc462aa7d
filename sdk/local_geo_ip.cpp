#include "sdk/local_geo_ip.h"

#include "engine/http/http.h"
#include "engine/http/url.h"
#include "engine/tasks/main_thread.h"
#include "sdk/stand_in.h"

namespace sdk {
namespace {

constexpr const char* kService = "geo_ip";
constexpr size_t kMaxReplyBytes = 64 * 1024;  // a country reply is a few hundred bytes

struct GeoIpSettings {
  std::string url;
  std::string keyParameter;
  double timeoutSeconds = engine::HttpOptions{}.totalTimeoutSeconds;
  double connectTimeoutSeconds = engine::HttpOptions{}.connectTimeoutSeconds;
};

GeoIpSettings ReadGeoIpSettings(const SettingsSection& s) {
  GeoIpSettings settings;
  settings.url = s.text("url", "");
  if (!settings.url.empty() && !engine::isHttpsOrLoopbackHttp(settings.url))
    s.fail("url", "expected an https:// address (plain http only to this machine)");
  settings.keyParameter = s.text("key_parameter", "");
  settings.timeoutSeconds = s.seconds("timeout", settings.timeoutSeconds);
  settings.connectTimeoutSeconds = s.seconds("connect_timeout", settings.connectTimeoutSeconds);
  if (settings.timeoutSeconds <= 0 || settings.connectTimeoutSeconds <= 0)
    s.fail("timeout", "time-outs must be above 0");
  return settings;
}

const SettingsReader<GeoIpSettings> geoIpSettings(kService, &ReadGeoIpSettings);

void Answer(const std::function<void(CountryAnswer)>& done, CountryAnswer answer) {
  ServiceLog::callback(
      kService, "country",
      answer.country ? nlohmann::json{{"country", *answer.country}} : nlohmann::json{{"error", answer.error}});
  done(std::move(answer));
}

}  // namespace

GeoIp& GeoIp::defaultInstance() { return Installed<GeoIp>::orStandIn(&LocalGeoIp::instance); }

void GeoIp::install(GeoIp* replacement) { Installed<GeoIp>::replacement = replacement; }

LocalGeoIp& LocalGeoIp::instance() {
  static LocalGeoIp standIn;
  return standIn;
}

CountryAnswer ReadCountryReply(const std::string& body) {
  const auto reply = nlohmann::json::parse(body, nullptr, false);
  if (reply.is_discarded()) return {.error = "the reply is not JSON"};
  if (!reply.is_object()) return {.error = "the reply is not a JSON object"};
  const auto it = reply.find("country");
  if (it == reply.end()) return {.error = "the reply has no \"country\""};
  if (!it->is_string()) return {.error = "the reply's \"country\" is not a text"};
  return {.country = it->get<std::string>()};
}

void LocalGeoIp::lookUpCountry(const std::string& givenKey, std::function<void(CountryAnswer)> done) {
  const GeoIpSettings& settings = geoIpSettings();
  std::string url = settings.url;
  // The key goes only where the settings name the parameter that carries it.
  const std::string key = settings.keyParameter.empty() ? "" : givenKey;
  ServiceLog::call(kService, "look_up_country", {{"configured", !url.empty()}, {"key", secret(key)}});
  if (url.empty()) {
    engine::MainThread::post(
        [done = std::move(done)] { Answer(done, {.error = "no geo-IP address in the services settings"}); });
    return;
  }
  if (!key.empty())
    url += (url.find('?') == std::string::npos ? "?" : "&") + settings.keyParameter + "=" + engine::urlEncoded(key);
  engine::HttpOptions options{.connectTimeoutSeconds = settings.connectTimeoutSeconds,
                              .totalTimeoutSeconds = settings.timeoutSeconds,
                              .maxBodyBytes = kMaxReplyBytes};
  engine::httpGetText(
      std::move(url),
      [done = std::move(done)](engine::HttpResult result) {
        if (!result.ok) {
          Answer(done, {.error = "the lookup failed: " + result.error});
          return;
        }
        Answer(done, ReadCountryReply(result.body));
      },
      options);
}

}  // namespace sdk
