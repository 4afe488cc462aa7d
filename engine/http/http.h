// Plain-text HTTP GET for the few small downloads the game makes (news, remote settings).
// Requests run on the shared task pool; results come back on the main thread at a frame's drain.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpResult {
  bool ok = false;    // transfer finished and the status was 2xx
  long status = 0;    // HTTP status of the last response; 0 when none arrived
  std::string body;   // what the server sent; kept for non-2xx replies, empty when the transfer failed
  std::string error;  // empty when ok; "HTTP <status>" for non-2xx, otherwise what went wrong
};

// Time-outs are rounded up to whole milliseconds (so never to 0, which would mean none at all);
// a time-out that is not a positive number fails the request without making it.
struct HttpOptions {
  double connectTimeoutSeconds = 10;  // real time to get a connection, must be > 0
  double totalTimeoutSeconds = 30;    // real time for the whole request including redirects, must be > 0
  size_t maxBodyBytes = 1 << 20;      // a larger body aborts the transfer and fails the request
  // What log lines call the request; empty: the URL's scheme, host and path. For a URL whose path
  // carries something that must stay out of the log (a document id that grants reading it).
  std::string logAs;
  // PEM certificates of the authorities to trust in place of the system's, for a server with an
  // authority of its own (the loopback tests' servers); empty: the system's.
  std::string trustedCertificates;
};

// Starts a GET on TaskPool::shared() and returns at once. `done` runs later on the main thread, from
// MainThread::drain, exactly once (never on the worker nor inside this call). Only http and https
// are fetched, also on redirects (a few are followed); a request that starts on https follows only
// https redirects. A failure is logged with the URL's scheme,
// host and path only, never its user, password or query (or as options.logAs says).
void httpGetText(std::string url, std::function<void(HttpResult)> done, HttpOptions options = {});

// The same request, blocking the calling thread until it ends. Any thread; for workers and tools.
HttpResult httpGetTextBlocking(const std::string& url, const HttpOptions& options = {});

}  // namespace engine
