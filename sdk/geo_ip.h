// The country of the device's public IP address, from a geo-IP web service: a GET of the address
// in the settings, answered by a JSON object with a text field "country".
//
// Settings section "geo_ip": {"url": "https://...", "key_parameter": "key", "timeout": 30,
// "connect_timeout": 10}. With no "url" no request is made and every lookup fails. The address is
// HTTPS; plain HTTP is accepted only to this machine (local test servers). When "key_parameter" is
// set, the deployment entry "GEO_IP_KEY" is added to the address as that query parameter; it is
// never logged. Time-outs default to the engine's (10 s to connect, 30 s in all).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sdk {

struct CountryAnswer {
  std::optional<std::string> country;  // set on success (may be "" when the service says so)
  std::string error;                   // why there is none
};

// `done` runs once on the main thread, on a later frame, never inside this call.
void LookUpCountry(std::function<void(CountryAnswer)> done);

// The reply's country, or the reason it has none; the reply's other fields are ignored.
CountryAnswer ReadCountryReply(const std::string& body);

}  // namespace sdk
