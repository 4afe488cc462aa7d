// The force-update check: looks up the player's country, then compares the remote update rule
// ("force_update_config") with this build and opens the update box, forced or optional.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/scene/component.h"
#include "services/ForceUpdateConfig.h"

#include <string>

class ForceUpdateController : public engine::Behaviour<ForceUpdateController> {
 public:
  static constexpr const char* FORCE_UPDATE_CONFIG = "force_update_config";
  static constexpr const char* LAST_TIME_SHOW_FORCE_UPDATE = "last_time_show_force_update";

  // The country of the device's IP address as the lookup returned it; "" from Init until a lookup
  // succeeds. Main thread.
  static inline std::string country;
  engine::RoutineHandle activeForceUpdateCroutine;

  // When the optional box last showed; a missing or unreadable entry reads as now minus one day,
  // which is then stored. Setting stores and saves at once.
  static engine::DateTime LastTimeShowForceUpdate();
  static void SetLastTimeShowForceUpdate(engine::DateTime value);

  // Clears the country and starts the lookup; returns at once. Called by the hub's Init.
  void Init();
  // The lookup, with the deployment's key "GEO_IP_KEY"; a failure is logged and leaves the country
  // as it was.
  void GetCountryByIP();
  // Looks the country up again when there is none, then waits for it and runs the check once.
  void InitHome();
  engine::Routine CheckForceUpdateIe();
  // Reads the remote rule and applies it.
  void CheckShowForceUpdate();
  // The rule itself: the forced box below target_version_and, the optional one below
  // min_version_and at most once per time_delay_show, for the listed countries only.
  static void ApplyRule(const ForceUpdateConfig& config);

  void onDestroy() override;
};
