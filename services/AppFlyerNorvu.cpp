#include "services/AppFlyerNorvu.h"

void AppFlyerNorvu::LogRevenue(const std::string&, const std::string&, const std::string&, const std::string&, double,
                               const std::string&) {}
