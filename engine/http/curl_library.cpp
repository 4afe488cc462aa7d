/*
 * Binds libcurl's functions with dlopen and dlsym and keeps the outcome, good or bad, in one
 * static Loaded. The first curlLibrary call runs load, which opens the library, resolves the
 * symbols and starts curl, stopping at the first failure. From then on, an empty error string is
 * what makes curlLibrary return the table instead of null.
 */
#include "engine/http/internal/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::detail {
namespace {

// The run-time name of libcurl 4, the ABI the headers describe.
constexpr const char* kLibraryName = "libcurl.so.4";
constexpr const char* kHowToInstall = "install the libcurl4 package (Debian and Ubuntu: apt-get install libcurl4)";

struct Loaded {
  CurlLibrary library{};
  std::string error;  // empty once the library is usable
};

// Function is deduced from the field passed in, so dlsym's untyped pointer takes the signature the
// curl header declares.
template <typename Function>
bool lookUp(void* handle, const char* name, Function& into, std::string& error) {
  into = reinterpret_cast<Function>(dlsym(handle, name));
  if (!into)
    error = std::string(kLibraryName) + " has no " + name + ", so no HTTP request can be made; " + kHowToInstall;
  return into != nullptr;
}

Loaded load() {
  Loaded loaded;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, and building a string from null is undefined.
    const char* why = dlerror();
    loaded.error = std::string(kLibraryName) + " could not be loaded (" + (why ? why : "no reason given") +
                   "), so no HTTP request can be made; " + kHowToInstall;
    return loaded;
  }
  CurlLibrary& c = loaded.library;
  std::string& error = loaded.error;
  // The chain stops at the first missing symbol, so error names that one and global_init is not
  // run.
  if (!lookUp(handle, "curl_global_init", c.global_init, error) ||
      !lookUp(handle, "curl_easy_strerror", c.easy_strerror, error) ||
      !lookUp(handle, "curl_easy_init", c.easy_init, error) ||
      !lookUp(handle, "curl_easy_cleanup", c.easy_cleanup, error) ||
      !lookUp(handle, "curl_easy_setopt", c.easy_setopt, error) ||
      !lookUp(handle, "curl_easy_perform", c.easy_perform, error) ||
      !lookUp(handle, "curl_easy_getinfo", c.easy_getinfo, error))
    return loaded;
  // curl_global_init is not thread-safe; here it runs once, under the call_once below.
  if (const CURLcode init = c.global_init(CURL_GLOBAL_DEFAULT); init != CURLE_OK)
    error = std::string("curl could not start: ") + c.easy_strerror(init) + "; no request can be made this run";
  return loaded;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  // Assigned on success too, which clears whatever the caller's string held.
  error = loaded.error;
  return loaded.error.empty() ? &loaded.library : nullptr;
}

}  // namespace engine::detail
