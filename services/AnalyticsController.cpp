#include "services/AnalyticsController.h"

void AnalyticsController::SetUserProperties() {}

void AnalyticsController::LogAdsRevenue(const std::string&, const std::string&, const std::string&, const std::string&,
                                        double, const std::string&) {}
