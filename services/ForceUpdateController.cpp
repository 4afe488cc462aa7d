/*
 * Joins two independent answers, the player's country and the remote rule, into at most one update
 * box per check. Lookups write the shared static country, and a routine started by InitHome waits
 * on it before the rule is read, so it doesn't matter which comes first. Init clears the country,
 * so a check started after it waits for a new answer.
 */
#include "services/ForceUpdateController.h"

#include "core/Config.h"
#include "core/DeploymentSettings.h"
#include "core/StoredDateTime.h"
#include "core/baselib/TimeManager.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "sdk/geo_ip.h"
#include "services/ForceUpdateBox.h"
#include "services/RemoteConfigController.h"

#include <algorithm>

engine::DateTime ForceUpdateController::LastTimeShowForceUpdate() {
  auto& prefs = engine::Engine::current().prefs();
  if (auto stored = StoredDateTime::Parse(prefs.getString(LAST_TIME_SHOW_FORCE_UPDATE))) return *stored;
  // Dating the first entry a day back makes a short delay due at once. With time_delay_show at
  // 3600 the first check shows the box; at 172800 it waits about one more day, counted from the
  // stored value.
  const engine::DateTime dayAgo = UnbiasedTime::Instance().Now().addDays(-1);
  SetLastTimeShowForceUpdate(dayAgo);
  return dayAgo;
}

void ForceUpdateController::SetLastTimeShowForceUpdate(engine::DateTime value) {
  auto& prefs = engine::Engine::current().prefs();
  prefs.setString(LAST_TIME_SHOW_FORCE_UPDATE, StoredDateTime::Format(value));
  prefs.save();
}

void ForceUpdateController::Init() {
  country.clear();
  GetCountryByIP();
}

void ForceUpdateController::GetCountryByIP() {
  sdk::GeoIp::defaultInstance().lookUpCountry(DeploymentSettings::Get("GEO_IP_KEY"), [](sdk::CountryAnswer answer) {
    if (!answer.country) {
      engine::log::error("The country lookup failed ({}); the force-update check waits for a country", answer.error);
      return;
    }
    country = *answer.country;
  });
}

void ForceUpdateController::InitHome() {
  if (country.empty()) GetCountryByIP();
  activeForceUpdateCroutine = startRoutine(CheckForceUpdateIe());
}

engine::Routine ForceUpdateController::CheckForceUpdateIe() {
  // While no lookup succeeds the routine just keeps waiting, and no box opens.
  co_await engine::waitUntil([] { return !country.empty(); });
  CheckShowForceUpdate();
}

void ForceUpdateController::CheckShowForceUpdate() {
  std::optional<ForceUpdateConfig> config;
  if (!RemoteConfigController::GetJsonConfig(FORCE_UPDATE_CONFIG, config) || !config) return;
  ApplyRule(*config);
}

void ForceUpdateController::ApplyRule(const ForceUpdateConfig& config) {
  if (!config.isOn) return;
  const bool countryListed = std::any_of(config.countrys.begin(), config.countrys.end(),
                                         [](const std::string& entry) { return entry == "ALL" || entry == country; });
  if (!countryListed) return;
  // The forced limit is tested first, so it wins where both apply. With a target of 50 and a
  // minimum of 60, build 45 is forced, 55 gets the optional box and 60 gets none.
  if (Config::versionCode < config.target_version_and) {
    if (ForceUpdateBox* box = ForceUpdateBox::Setup()) box->Show(false);
    return;
  }
  if (Config::versionCode < config.min_version_and) {
    const engine::DateTime now = UnbiasedTime::Instance().Now();
    const engine::DateTime last = LastTimeShowForceUpdate();
    if (TimeManager::CaculateTime(now, last) >= config.time_delay_show) {
      if (ForceUpdateBox* box = ForceUpdateBox::Setup()) box->Show(true);
      SetLastTimeShowForceUpdate(UnbiasedTime::Instance().Now());
    }
  }
}

void ForceUpdateController::onDestroy() {
  // The handle is empty when InitHome never ran.
  if (activeForceUpdateCroutine) stopRoutine(activeForceUpdateCroutine);
}
