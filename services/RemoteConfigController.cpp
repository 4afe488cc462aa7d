/*
 * Gives back the caller's default from the int, float and bool getters whatever the key, and
 * reloads no keys.
 */
#include "services/RemoteConfigController.h"

void RemoteConfigController::ReloadFirebaseKeys() {}

int32_t RemoteConfigController::GetIntConfig(std::string_view, int32_t defaultValue) { return defaultValue; }

float RemoteConfigController::GetFloatConfig(std::string_view, float defaultValue) { return defaultValue; }

bool RemoteConfigController::GetBoolConfig(std::string_view, bool defaultValue) { return defaultValue; }
