// The dependency check's stand-in: answers with the status of the settings on a later frame.
// Settings section "dependencies": "status" (a DependencyStatus name, default "Available"),
// "delay" and "delivery".
#pragma once

#include "sdk/app_dependencies.h"

namespace sdk {

class LocalAppDependencies final : public AppDependencies {
 public:
  // The stand-in behind AppDependencies::defaultInstance().
  static LocalAppDependencies& instance();

  Task<DependencyStatus> checkAndFixDependencies() override;
};

}  // namespace sdk
