// The geo-IP lookup of this build: a GET of the address in the settings, answered by a JSON object
// with a text field "country".
//
// Settings section "geo_ip": {"url": "https://...", "key_parameter": "key", "timeout": 30,
// "connect_timeout": 10}. With no "url" no request is made and every lookup fails. The address is
// HTTPS; plain HTTP is accepted only to this machine (local test servers). When "key_parameter" is
// set, the caller's key is added to the address as that query parameter; without it the key is not
// sent. Time-outs default to the engine's (10 s to connect, 30 s in all).
#pragma once

#include "sdk/geo_ip.h"

namespace sdk {

// The reply's country, or the reason it has none; the reply's other fields are ignored.
CountryAnswer ReadCountryReply(const std::string& body);

class LocalGeoIp final : public GeoIp {
 public:
  // The stand-in behind GeoIp::defaultInstance().
  static LocalGeoIp& instance();

  void lookUpCountry(const std::string& key, std::function<void(CountryAnswer)> done) override;
};

}  // namespace sdk
