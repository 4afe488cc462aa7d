// Small rules for the addresses the game builds: encoding a value for a URL, and which addresses
// may be fetched without TLS.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every byte but the unreserved ones (letters, digits, - _ . ~) written as %XX, so it
// can stand in a path segment or a query value whatever it holds.
std::string urlEncoded(std::string_view text);

// True for https:// addresses, and for plain http:// only to this machine (127.0.0.1, localhost,
// [::1], with or without a port): test servers. Anything else would travel in the clear.
bool isHttpsOrLoopbackHttp(std::string_view url);

}  // namespace engine
