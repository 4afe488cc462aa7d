// libcurl, opened on the first request instead of at process start: it and the libraries it pulls
// in cost start-up time in every run, while most runs make no request at all. Used only inside
// engine/http.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::detail {

// The few libcurl calls engine/http makes, looked up once in the loaded library.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_getinfo) easy_getinfo;
};

// The library, opened, looked up and globally initialised on the first call from any thread; never
// closed (a worker may still be inside it while the process exits). Null when it cannot be used, with
// `error` saying why and how to mend it; the same answer for the rest of the run.
const CurlLibrary* curlLibrary(std::string& error);

}  // namespace engine::detail
