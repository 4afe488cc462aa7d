#include "services/RemoteConfigController.h"

void RemoteConfigController::ReloadFirebaseKeys() {}

int32_t RemoteConfigController::GetIntConfig(std::string_view, int32_t defaultValue) { return defaultValue; }
