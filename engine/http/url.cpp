/*
 * Works on the raw text alone: one function escapes bytes for a URL, the other compares prefixes,
 * case-sensitively and without parsing.
 */
#include "engine/http/url.h"

#include <array>

namespace engine {

std::string urlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The unsigned type keeps both indexes within 0 to 15 for bytes above 127 too: 0xC3 becomes
      // %C3.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool isHttpsOrLoopbackHttp(std::string_view url) {
  if (url.starts_with("https://")) return true;
  constexpr std::array<std::string_view, 3> kLoopback{"http://127.0.0.1", "http://localhost", "http://[::1]"};
  // The host must end right after the match, so localhost:8080 passes but localhostess does not.
  for (const std::string_view host : kLoopback)
    if (url.starts_with(host) && (url.size() == host.size() || url[host.size()] == ':' || url[host.size()] == '/'))
      return true;
  return false;
}

}  // namespace engine
