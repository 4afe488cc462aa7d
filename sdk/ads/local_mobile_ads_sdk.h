// The local mobile-ads network: the collapsible banner as the stage's bottom strip, the app-open
// ad and the rewarded interstitial on the stage's overlay, fills, delays, failures and paid
// events in micros as the ads settings say, and the app's background and foreground changes.
#pragma once

#include "sdk/ads/local_network.h"
#include "sdk/ads/mobile_ads_sdk.h"

namespace sdk {

class LocalMobileAdsSdk : public MobileAdsSdk {
 public:
  // The stand-in behind MobileAdsSdk::defaultInstance(); tests may make others of their own.
  static LocalMobileAdsSdk& instance();

  LocalMobileAdsSdk() : network_("mobile_ads") {}

  void setUserConsent(bool consent) override;
  void initialize(std::function<void()> ready) override;
  AdSize anchoredAdaptiveBannerSize(int width) const override;
  std::shared_ptr<BannerView> createBannerView(const std::string& unit, AdSize size, AdPosition position) override;
  void loadAppOpenAd(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenLoaded loaded) override;
  void loadRewardedInterstitialAd(const std::string& unit, const AdRequest& request,
                                  RewardedInterstitialLoaded loaded) override;

  bool hasUserConsent() const { return consent_; }

 private:
  LocalNetwork network_;
  bool consent_ = false;
  bool listening_ = false;
  int appOpenRequests_ = 0, rewardedInterstitialRequests_ = 0;
  std::shared_ptr<int> bannerRequests_ = std::make_shared<int>(0);
};

}  // namespace sdk
