// The country of the device's public IP address, from a geo-IP web service.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sdk {

struct CountryAnswer {
  std::optional<std::string> country;  // set on success (may be "" when the service says so)
  std::string error;                   // why there is none
};

class GeoIp {
 public:
  virtual ~GeoIp() = default;

  // key: the deployment's key for the service ("GEO_IP_KEY"; may be empty), never logged.
  // `done` runs once on the main thread, on a later frame, never inside this call.
  virtual void lookUpCountry(const std::string& key, std::function<void(CountryAnswer)> done) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static GeoIp& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(GeoIp* replacement);
};

}  // namespace sdk
