// Every paid ad impression, reported once to attribution and then as the analytics revenue
// events, whichever SDK paid it.
#pragma once

#include "sdk/ads/mediation_sdk.h"
#include "sdk/ads/mobile_ads_sdk.h"

#include <cstdint>
#include <string>

class AdRevenue {
 public:
  AdRevenue() = delete;

  // Micros to units of the currency without overflow or loss in the whole part.
  static double FromMicros(int64_t micros);

  // A mediation impression (interstitial, rewarded or banner): value in US dollars.
  static void ReportMediation(const sdk::MediationAdInfo& adInfo);
  // The collapsible banner's impressions go straight to the analytics SDK, ready or not.
  static void ReportCollapsibleBanner(const sdk::AdValue& value);
  // The app-open ad ("app_open_ads") and the rewarded interstitial ("reward_inter").
  static void ReportMobileAds(const std::string& kind, const sdk::AdValue& value);
};
