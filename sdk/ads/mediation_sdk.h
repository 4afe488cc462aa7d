// The ad-mediation SDK as the game uses it: an SDK key and the user's consent, then interstitial,
// rewarded and banner ads, each named by its ad unit id. Events never arrive inside the call that
// started the work; a real network may deliver them on any thread, the local one on the main
// thread on a later frame. Every handler takes the ad unit id first.
#pragma once

#include "sdk/ads/event_list.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

// What one paid impression earned.
struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // "INTER", "REWARDED" or "BANNER"
  std::string networkName;  // the network that filled the request
  std::string placement;    // as given to the show call ("" for banners)
  double revenue = 0;       // US dollars
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

enum class MediationBannerPosition { BottomCenter };

struct MediationColor {
  float r = 0, g = 0, b = 0, a = 0;
};

class MediationSdk {
 public:
  // The events of one ad format. receivedReward fires for rewarded ads only, before hidden.
  struct AdEvents {
    EventList<const std::string&> loaded;
    EventList<const std::string&, int> loadFailed;     // error code
    EventList<const std::string&, int> displayFailed;  // error code
    EventList<const std::string&> displayed;
    EventList<const std::string&> clicked;
    EventList<const std::string&> hidden;
    EventList<const std::string&, const MediationReward&> receivedReward;
    EventList<const std::string&, const MediationAdInfo&> revenuePaid;
  };

  virtual ~MediationSdk() = default;

  AdEvents interstitial, rewarded, banner;

  // Called once, on a later frame, after initializeSdk.
  virtual void setSdkInitializedCallback(std::function<void()> ready) = 0;
  virtual void setHasUserConsent(bool consent) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initializeSdk() = 0;

  // Each load is answered by one loaded or loadFailed event; a loaded ad stays ready until shown.
  virtual void loadInterstitial(const std::string& unit) = 0;
  virtual bool isInterstitialReady(const std::string& unit) const = 0;
  // Answered by displayed then hidden, or by displayFailed.
  virtual void showInterstitial(const std::string& unit, const std::string& placement) = 0;
  virtual void loadRewardedAd(const std::string& unit) = 0;
  virtual bool isRewardedAdReady(const std::string& unit) const = 0;
  virtual void showRewardedAd(const std::string& unit, const std::string& placement) = 0;

  // The banner stays hidden until shown and reloads by itself; each load answers loaded or loadFailed.
  virtual void createBanner(const std::string& unit, MediationBannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& unit, MediationColor color) = 0;
  virtual void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void showBanner(const std::string& unit) = 0;
  virtual void hideBanner(const std::string& unit) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static MediationSdk& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(MediationSdk* replacement);
};

}  // namespace sdk
