/*
 * Answers a dependency check with a task that is completed later, not inside the call. The
 * settings name the status; checkAndFixDependencies records the request, hands the completion to
 * deliver() and returns the task at once. Delay and delivery mode are applied by deliver(), so a
 * caller has to wait on the task.
 */
#include "sdk/local_app_dependencies.h"

#include "sdk/stand_in.h"

namespace sdk {
namespace {

// readDependencySettings finds the configured status by searching this table, so a status missing
// here could not be selected.
constexpr DependencyStatus kStatuses[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};

struct DependencySettings {
  DependencyStatus status = DependencyStatus::Available;
  Delivery delivery;
};

DependencySettings readDependencySettings(const SettingsSection& s) {
  DependencySettings settings;
  const std::string name =
      s.choice("status",
               {"Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing", "UnavailablePermission",
                "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther"},
               "Available");
  // The accepted names above have to match dependencyStatusName letter for letter: a name that
  // matches no entry would leave the default, Available.
  for (DependencyStatus status : kStatuses)
    if (name == dependencyStatusName(status)) settings.status = status;
  settings.delivery = s.delivery();
  return settings;
}

const SettingsReader<DependencySettings> dependencySettings("dependencies", &readDependencySettings);

}  // namespace

AppDependencies& AppDependencies::defaultInstance() {
  return Installed<AppDependencies>::orStandIn(&LocalAppDependencies::instance);
}

void AppDependencies::install(AppDependencies* replacement) { Installed<AppDependencies>::replacement = replacement; }

LocalAppDependencies& LocalAppDependencies::instance() {
  static LocalAppDependencies standIn;
  return standIn;
}

Task<DependencyStatus> LocalAppDependencies::checkAndFixDependencies() {
  const DependencySettings& settings = dependencySettings();
  ServiceLog::call("dependencies", "check_and_fix");
  Task<DependencyStatus> task;
  // The lambda completes its own copy of the task while the caller holds another. With delivery
  // mode Never the lambda is dropped and nothing here completes the task.
  deliver(settings.delivery, "dependencies", "check_and_fix", {{"status", dependencyStatusName(settings.status)}},
          [task, status = settings.status]() mutable { task.complete(status); });
  return task;
}

}  // namespace sdk
