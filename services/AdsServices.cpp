#include "services/AdsServices.h"

#include "core/GameController.h"
#include "services/NorvuUMP.h"
#include "sdk/stand_in.h"

AnalyticsController* AdsServices::Analytics() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->AnalyticsController.get() : nullptr;
}

bool AdsServices::NetworkReachable() { return sdk::Network::isReachable(); }

bool AdsServices::UserConsent() { return NorvuUMP::HasConsentForAds(); }

void AdsServices::SendStraightToAnalytics(const std::string&, const std::string&, const std::string&, double,
                                          const std::string&) {}
