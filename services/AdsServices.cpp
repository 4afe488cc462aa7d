/*
 * Static shortcuts from the ads code to the hub's analytics, the reachability check, the consent
 * answer and the analytics SDK, with no state of their own.
 */
#include "services/AdsServices.h"

#include "core/GameController.h"
#include "sdk/analytics.h"
#include "sdk/reachability.h"
#include "services/NorvuUMP.h"

AnalyticsController* AdsServices::Analytics() {
  GameController* hub = GameController::Instance.get();
  // Null also when the hub exists but holds no analytics component, so callers test the result
  // either way.
  return hub ? hub->AnalyticsController.get() : nullptr;
}

bool AdsServices::NetworkReachable() { return sdk::Reachability::defaultInstance().isReachable(); }

bool AdsServices::UserConsent() { return NorvuUMP::HasConsentForAds(); }

void AdsServices::SendStraightToAnalytics(const std::string& eventName, const std::string& adSource,
                                          const std::string& adFormat, double value, const std::string& currency) {
  try {
    sdk::Analytics::defaultInstance().logEvent(
        eventName, {{"ad_source", adSource}, {"ad_format", adFormat}, {"value", value}, {"currency", currency}});
  } catch (const std::exception&) {
  }
}
