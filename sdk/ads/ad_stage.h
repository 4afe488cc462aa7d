// What a person sees of the local ad networks: a full-screen ad as an overlay above everything, the
// banners included (a plainly fake ad card with its kind and placement, a countdown for rewarded ones and a close
// control "adCloseBtn" that a player or a script taps), and banners as strips at the bottom of the
// safe area ("adBanner"; the collapsible "adCollapsibleBanner", which opens expanded and collapses
// with "adBannerCollapseBtn"). It also hears the app go to the background and come back.
// One stage per engine, on a kept-alive object made on first use. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>

namespace sdk {

enum class BannerStrip { Mediation, Collapsible };

class AdStage : public engine::Behaviour<AdStage> {
 public:
  struct FullScreenAd {
    std::string kind;  // "Interstitial", "Rewarded video", ...
    std::string placement;
    float rewardSeconds = 0;  // > 0: a rewarded ad with this countdown
  };
  // watchedToEnd: the countdown had run out (always true for ads without one).
  using Closed = std::function<void(bool watchedToEnd)>;

  // The running engine's stage, made when it has none.
  static AdStage& get();
  // Headless runs: full-screen ads close by themselves after a few seconds unless the settings
  // say otherwise, since nobody is there to tap the close control.
  static void setHeadless(bool headless);
  // Real seconds after which the ad on screen closes by itself; 0 never.
  static float autoCloseSeconds();

  // Shows the ad over everything; a second ad while one shows is refused (false).
  bool showFullScreen(FullScreenAd ad, Closed closed);
  bool showingFullScreen() const;
  // The close control's action: ends the ad on screen.
  void closeFullScreen();

  void setBannerVisible(BannerStrip strip, bool visible);
  bool bannerVisible(BannerStrip strip) const;
  // The collapsible banner opens expanded on each load and collapses with its control.
  void expandCollapsibleBanner();
  void collapseCollapsibleBanner();
  bool collapsibleBannerExpanded() const { return expanded_; }

  // Background (false) and foreground (true) of the app: window focus and pause alike.
  std::function<void(bool foreground)> onAppState;

  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;
  void visitRefs(engine::RefVisitor& v) override;

 private:
  engine::GameObject& addCanvas(const char* name, int sortingOrder);
  void build();
  void placeBanners();
  void setAppInForeground();

  engine::Ref<engine::GameObject> fullScreen_, banner_, collapsible_, collapsibleBody_;
  engine::Ref<engine::Text> title_, countdown_;
  Closed closed_;
  FullScreenAd ad_;
  double openedAt_ = 0;  // real seconds
  bool expanded_ = false;
  double expandedAt_ = 0;
  bool focused_ = true, paused_ = false, foreground_ = true;
};

}  // namespace sdk
