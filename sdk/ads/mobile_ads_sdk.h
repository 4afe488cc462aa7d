// The mobile-ads SDK as the game uses it: initialisation, a collapsible adaptive banner view, the
// app-open ad, a rewarded interstitial, paid events in micros, and the app's foreground and
// background changes. Events never arrive inside the call that started the work; a real SDK may
// deliver them on any thread, the local one on the main thread on a later frame.
#pragma once

#include "sdk/ads/event_list.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

struct AdError {
  int code = 0;
  std::string message;
};

// One paid impression: millionths of a unit of the currency.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdRequest {
  std::map<std::string, std::string> extras;  // "collapsible" = "bottom" asks for a collapsible banner
};

struct AdSize {
  int width = 0, height = 0;  // screen pixels
};

enum class AdPosition { Bottom };
enum class AppState { Foreground, Background };
enum class ScreenOrientation { Portrait };

// A banner view: hidden until shown; every loadAd answers loaded or loadFailed. Nothing fires
// after destroy().
class BannerView {
 public:
  virtual ~BannerView() = default;
  EventList<> loaded;
  EventList<const AdError&> loadFailed;
  EventList<const AdValue&> paid;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

// A loaded full-screen ad, shown at most once: opened then closed, or failedToPresent.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  EventList<> opened;
  EventList<> closed;
  EventList<const AdError&> failedToPresent;
  EventList<> impressionRecorded;
  EventList<const AdValue&> paid;
  virtual void destroy() = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  // placement: where the game shows it, the name its revenue is reported under.
  virtual void show(const std::string& placement) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  // earned runs when the viewer has earned the reward, before closed.
  virtual void show(std::function<void()> earned) = 0;
  virtual std::string responseInfo() const = 0;
};

class MobileAdsSdk {
 public:
  // With an ad, or with an error (the ad is then null).
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;

  virtual ~MobileAdsSdk() = default;

  // Foreground and background changes of the app, once the SDK is initialised.
  EventList<AppState> appStateChanged;

  // Whether ads may be personalised; set before initialize.
  virtual void setUserConsent(bool consent) = 0;
  // ready is called once, on a later frame.
  virtual void initialize(std::function<void()> ready) = 0;

  // The anchored adaptive banner's size for the current orientation at that width (pixels).
  virtual AdSize anchoredAdaptiveBannerSize(int width) const = 0;
  virtual std::shared_ptr<BannerView> createBannerView(const std::string& unit, AdSize size, AdPosition position) = 0;
  // loaded is called once, with an ad or with an error.
  virtual void loadAppOpenAd(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                             AppOpenLoaded loaded) = 0;
  virtual void loadRewardedInterstitialAd(const std::string& unit, const AdRequest& request,
                                          RewardedInterstitialLoaded loaded) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static MobileAdsSdk& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(MobileAdsSdk* replacement);
};

}  // namespace sdk
