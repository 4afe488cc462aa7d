// The local ad-mediation network: fills, delays, display failures, revenue and rewards as the ads
// settings say, full-screen ads on the ad stage's overlay, its banner as the stage's bottom strip.
#pragma once

#include "sdk/ads/local_network.h"
#include "sdk/ads/mediation_sdk.h"

#include <map>
#include <string>

namespace sdk {

// Keeps one small state record per ad unit id and implements the MediationSdk calls on top of
// those records. Interstitials and rewarded ads share a record type and the private load and show,
// which take a flag for the rewarded case, but sit in separate maps, so the same id in both
// formats has independent state. Banners have their own record, whose flags tell loaded, shown and
// already paid apart. Answers go through network_, a member, so links taken from it go dead when
// this object is destroyed.
class LocalMediationSdk : public MediationSdk {
 public:
  // The stand-in behind MediationSdk::defaultInstance(); tests may make others of their own.
  static LocalMediationSdk& instance();

  LocalMediationSdk() : network_("ad_mediation") {}

  void setSdkInitializedCallback(std::function<void()> ready) override;
  void setHasUserConsent(bool consent) override;
  void setSdkKey(const std::string& key) override;
  void initializeSdk() override;

  void loadInterstitial(const std::string& unit) override;
  bool isInterstitialReady(const std::string& unit) const override;
  void showInterstitial(const std::string& unit, const std::string& placement) override;
  void loadRewardedAd(const std::string& unit) override;
  bool isRewardedAdReady(const std::string& unit) const override;
  void showRewardedAd(const std::string& unit, const std::string& placement) override;

  void createBanner(const std::string& unit, MediationBannerPosition position) override;
  void setBannerBackgroundColor(const std::string& unit, MediationColor color) override;
  void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void showBanner(const std::string& unit) override;
  void hideBanner(const std::string& unit) override;

  bool hasUserConsent() const { return consent_; }

 private:
  struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
    int requests = 0;
  };
  struct BannerUnit {
    bool loaded = false;
    bool shown = false;
    bool paidThisLoad = false;
    int requests = 0;
  };

  // The record is passed by reference next to its id. Entries of a std::map stay where they are
  // when other units are added, so such a reference remains good until its own entry is erased.
  void load(FullScreenUnit& unit, const std::string& id, bool isRewarded);
  void show(FullScreenUnit& unit, const std::string& id, const std::string& placement, bool isRewarded);
  void loadBanner(const std::string& unit);
  void updateBannerStrip(const std::string& unit);
  MediationAdInfo adInfo(const std::string& unit, const char* format, const AdKindSettings& kind,
                         const std::string& placement) const;

  LocalNetwork network_;
  std::function<void()> ready_;
  bool consent_ = false;
  bool initialised_ = false;
  // The readiness queries are const, so they cannot use operator[] on these maps, which would
  // insert a record for an unknown id.
  std::map<std::string, FullScreenUnit> interstitials_, rewardeds_;
  std::map<std::string, BannerUnit> banners_;
};

}  // namespace sdk
