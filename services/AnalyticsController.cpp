#include "services/AnalyticsController.h"

void AnalyticsController::SetUserProperties() {}
