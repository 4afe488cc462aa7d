// The app SDK's dependency check: whether what the SDK needs on the device is there (and fixed
// where it can be), before push messaging, remote configuration and analytics are set up.
#pragma once

#include "sdk/task.h"

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// "Available", "UnavailableUpdating", ...
const char* dependencyStatusName(DependencyStatus status);

class AppDependencies {
 public:
  virtual ~AppDependencies() = default;

  // The answer may come on any thread.
  virtual Task<DependencyStatus> checkAndFixDependencies() = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static AppDependencies& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(AppDependencies* replacement);
};

}  // namespace sdk
