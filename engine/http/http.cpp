// libcurl easy interface, one handle per request: requests are rare, so no connection reuse is needed.
#include "engine/http/http.h"

#include "engine/log/log.h"
#include "engine/tasks/main_thread.h"
#include "engine/tasks/task_pool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
// Never file://, ftp:// or the rest, whatever a server's redirect asks for.
constexpr const char* kAllowedProtocols = "http,https";

// curl_global_init is not thread-safe, so the first request of any thread makes it, once. Empty when
// curl started; otherwise why not, the same answer for the rest of the run. There is no matching
// cleanup: a pool worker may still be inside curl while the process exits.
const std::string& curlStartError() {
  static std::once_flag once;
  static std::string error;
  std::call_once(once, [] {
    if (const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT); init != CURLE_OK)
      error = std::string("curl could not start: ") + curl_easy_strerror(init) + "; no request can be made this run";
  });
  return error;
}

struct BodySink {
  std::string body;
  size_t maxBytes = 0;
  bool overCap = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  if (bytes > sink->maxBytes - sink->body.size()) {
    sink->overCap = true;
    return CURL_WRITEFUNC_ERROR;  // makes curl abort the transfer with CURLE_WRITE_ERROR
  }
  sink->body.append(data, bytes);
  return bytes;
}

// About 24 days, the most curl's millisecond time-outs are meant to hold.
constexpr double kLongestTimeoutMs = 2147483647.0;

// A time-out as curl takes it: whole milliseconds, rounded up so a short one never becomes 0
// (which curl reads as "no time-out"). Nothing for a time-out that is not a positive number.
std::optional<long> toMilliseconds(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return std::nullopt;
  return static_cast<long>(std::min(std::ceil(seconds * 1000.0), kLongestTimeoutMs));
}

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
  return result;
}

// The URL as logs show it: scheme, host and path, without the user, password, port, query or
// fragment a URL may carry (tokens and keys often travel in the query).
std::string forLog(std::string_view url) {
  constexpr std::string_view kUnreadable = "(a URL that does not parse)";
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::string(kUnreadable);
  std::string_view rest = url.substr(schemeEnd + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t pathStart = std::min(rest.find('/'), rest.size());
  std::string_view host = rest.substr(0, pathStart);
  const std::string_view path = rest.substr(pathStart);
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  // An IPv6 literal keeps its brackets; otherwise a port follows the first colon.
  host = host.starts_with('[') ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
  if (host.empty()) return std::string(kUnreadable);
  return lowered(url.substr(0, schemeEnd)) + "://" + lowered(host) + (path.empty() ? "/" : std::string(path));
}

std::string logName(const std::string& url, const HttpOptions& options) {
  return options.logAs.empty() ? forLog(url) : options.logAs;
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

}  // namespace

HttpResult httpGetTextBlocking(const std::string& url, const HttpOptions& options) {
  HttpResult result;
  const std::optional<long> connectMs = toMilliseconds(options.connectTimeoutSeconds);
  const std::optional<long> totalMs = toMilliseconds(options.totalTimeoutSeconds);
  if (!connectMs || !totalMs) {
    result.error = "time-outs must be positive numbers of seconds (connect " +
                   std::to_string(options.connectTimeoutSeconds) + ", total " +
                   std::to_string(options.totalTimeoutSeconds) + "); the request was not made";
    log::error("HTTP GET {} refused: {}", logName(url, options), result.error);
    return result;
  }
  if (const std::string& startError = curlStartError(); !startError.empty()) {
    result.error = startError;
    log::error("HTTP GET {} failed: {}", logName(url, options), result.error);
    return result;
  }
  EasyHandle curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    result.error = "curl could not make a request handle";
    log::error("HTTP GET {} failed: {}; the caller gets a failed result", logName(url, options), result.error);
    return result;
  }

  BodySink sink;
  sink.maxBytes = options.maxBodyBytes;
  char curlError[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // A request that starts on https follows only https redirects: a hop to plain http would carry
  // the query (a key) and the answer in the clear.
  const bool startsSecure = lowered(std::string_view(url).substr(0, 8)) == "https://";
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, startsSecure ? "https" : kAllowedProtocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Time-outs would otherwise use SIGALRM, which is not safe with several request threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, *connectMs);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, *totalMs);
  // Refuses up front when the server declares a larger Content-Length; writeBody catches the rest.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
  if (!options.trustedCertificates.empty()) {
    curl_blob authorities{.data = const_cast<char*>(options.trustedCertificates.data()),
                          .len = options.trustedCertificates.size(),
                          .flags = CURL_BLOB_COPY};
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &authorities);
  }

  const CURLcode code = curl_easy_perform(handle);
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);

  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && sink.overCap)) {
    result.error = "response body is over the " + std::to_string(options.maxBodyBytes) + " byte cap";
  } else if (code != CURLE_OK) {
    result.error = curlError[0] != '\0' ? curlError : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP " + std::to_string(result.status);
    result.body = std::move(sink.body);
  } else {
    result.ok = true;
    result.body = std::move(sink.body);
  }
  if (!result.ok)
    log::warn("HTTP GET {} failed: {}; the caller gets a failed result", logName(url, options), result.error);
  return result;
}

void httpGetText(std::string url, std::function<void(HttpResult)> done, HttpOptions options) {
  assert(done && "httpGetText needs a callback");
  std::string label = "HTTP GET " + logName(url, options);
  TaskPool::shared().run(
      [url = std::move(url), done = std::move(done), options]() mutable {
        HttpResult result = httpGetTextBlocking(url, options);
        MainThread::post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
      },
      std::move(label));
}

}  // namespace engine
