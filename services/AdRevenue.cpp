/*
 * Turns one paid impression into an attribution report followed by several analytics events with
 * the same value. Mediation revenue is taken as it comes and labelled USD; the two mobile-ads
 * paths convert from micros and keep the SDK's currency. Nothing is remembered between calls, so a
 * repeated call is reported again.
 */
#include "services/AdRevenue.h"

#include "services/AdsServices.h"
#include "services/AnalyticsController.h"
#include "services/AppFlyerNorvu.h"

#include <algorithm>
#include <cctype>

namespace {

// std::tolower needs a value in the unsigned char range; a negative char would be undefined
// behaviour.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// For example, 2'500'000 micros gives 2 + 0.5 = 2.5. Integer division truncates towards zero, so
// both parts of a negative amount carry the same sign.
double AdRevenue::FromMicros(int64_t micros) {
  // Whole units and the remainder apart: each part is exact in a double.
  return static_cast<double>(micros / 1'000'000) + static_cast<double>(micros % 1'000'000) / 1e6;
}

void AdRevenue::ReportMediation(const sdk::MediationAdInfo& adInfo) {
  const double value = adInfo.revenue;
  AppFlyerNorvu::LogRevenue(adInfo.placement, "max", adInfo.adUnitIdentifier, adInfo.adFormat, value, "USD");
  AnalyticsController::LogAdsRevenue("ad_impression", adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat,
                                     value, "USD");
  // Only the two events below get lower-case names; "ad_impression" above keeps the SDK's
  // spelling.
  const std::string network = Lower(adInfo.networkName), unit = Lower(adInfo.adUnitIdentifier),
                    format = Lower(adInfo.adFormat);
  for (const char* event : {"ad_revenue_sdk", "real_time_rev_fix"})
    AnalyticsController::LogAdsRevenue(event, network, unit, format, value, "USD");
}

void AdRevenue::ReportCollapsibleBanner(const sdk::AdValue& paid) {
  const double value = FromMicros(paid.valueMicros);
  AppFlyerNorvu::LogRevenue("banner", "admob", "banner", "banner", value, paid.currencyCode);
  for (const char* event : {"ad_impression", "sub_rev_fix", "real_time_rev_fix", "ad_revenue_sdk"})
    AdsServices::SendStraightToAnalytics(event, "admob", "banner", value, paid.currencyCode);
}

void AdRevenue::ReportMobileAds(const std::string& kind, const sdk::AdValue& paid) {
  const double value = FromMicros(paid.valueMicros);
  AppFlyerNorvu::LogRevenue(kind, "admob", kind, kind, value, paid.currencyCode);
  for (const char* event : {"sub_rev_fix", "real_time_rev_fix", "ad_revenue_sdk", "ad_impression"})
    AnalyticsController::LogAdsRevenue(event, "admob", kind, kind, value, paid.currencyCode);
}
