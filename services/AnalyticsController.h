// Analytics: the game's ad funnel, ad revenue, purchases and profile counters as events and user
// properties. Until the start-up services mark analytics ready, every helper drops its event, except
// LogEventFirebase, which queues it and sends it when analytics becomes ready. The flag and the
// queue are process-wide; the instance helpers are reached through GameController's reference.
#pragma once

#include "engine/scene/component.h"
#include "sdk/analytics.h"
#include "ui/GiftDatabase.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class AnalyticsController : public engine::Behaviour<AnalyticsController> {
 public:
  using Parameters = std::vector<sdk::AnalyticsParameter>;

  // Event tokens of an attribution account, one per event kind; nothing reads them.
  static constexpr const char* aj_inters_ad_eligible = "k3v9qa";
  static constexpr const char* aj_inters_api_called = "p7m2xd";
  static constexpr const char* aj_inters_displayed = "w4n8cz";
  static constexpr const char* aj_level_complete = "t1b6ry";
  static constexpr const char* aj_purchase = "h5j0ls";
  static constexpr const char* aj_rewarded_ad_completed = "e8u3fk";
  static constexpr const char* aj_rewarded_ad_eligible = "y2g7vo";
  static constexpr const char* aj_rewarded_api_called = "c9s4pw";
  static constexpr const char* aj_rewarded_displayed = "r6d1ni";
  static constexpr const char* aj_tutorial_completion = "z0q5ht";

  // Any thread.
  static bool firebaseInitialized();
  // True first sends every queued event, in queueing order, each once (one whose send throws is
  // dropped and the rest still go), then empties the queue. Set by the start-up services.
  static void SetFirebaseInitialized(bool value);

  // Ready: sent at once; not ready: queued as built. Any thread.
  static void LogEventFirebase(std::string_view eventName, Parameters parameters = {});
  // One revenue event under nameEvent, with the level, "Free", source, unit, format (empty when
  // there is none), value and currency; then an information log line.
  static void LogAdsRevenue(std::string_view nameEvent, std::string_view adSource, std::string_view adUnitName,
                            std::string_view adFormat, double value, std::string_view currency);
  // "retent_type", "days_played", "retent_type" again (the paying type) and "level".
  static void SetUserProperties();
  static void LogBuyInapp(std::string_view inappID, std::string_view trancstionID);
  static void LogUseItem(Item item, std::string_view level);
  static void LogSelectThemeChoose(std::string_view topic);
  static void LogComplete(std::string_view id);
  static void LogSelectPicStart(std::string_view id);
  static void LogSelectPic(std::string_view id);
  static void LogClickVIP(std::string_view id);
  // To the social service, whatever the ready flag: sets "test" = true in the map, when it is up.
  static void LogEventFacebook(std::string_view eventName, std::map<std::string, std::string>& parameters);
  static void LogIAP(int32_t, std::string_view, double, std::string_view) {}
  static void LogBuyInappAdjust(std::string_view, std::string_view) {}

  // Interstitial funnel.
  void LogInterLoad();
  void LogInterShow(std::string_view actionWatchLog);
  void LogInterClick();
  // Unguarded: a failure goes to the caller.
  void LogInterLoadFail(std::string_view errormsg);
  void LoadInterEligible() {}
  void LogInterReady() {}

  // Rewarded funnel.
  void LogRequestVideoReward(std::string_view placement);
  // "watch_video_game", then the event named after the placement (as LogVideoRewardShowDone).
  void LogWatchVideo(std::string_view action, bool isHasVideo, bool isHasInternet, std::string_view level);
  void LogVideoRewardShow(std::string_view placement);
  void LogClickToVideoReward(std::string_view placement);
  void LogVideoRewardShowDone(std::string_view placement);
  void LogVideoRewardLoadFail(std::string_view placement, std::string_view errormsg);
  void LogVideoRewardEligible() {}
  void LogVideoRewardReady() {}

  void LogWatchInter(std::string_view action, bool isHasVideo, bool isHasInternet, std::string_view level);
  void LogStartLevel(int32_t level);
  void LogLevelComplete(std::string_view level);
  // Unguarded: a failure goes to the caller.
  void LogLevelFail(int32_t level);
  void LogTutLevelStart(int32_t level);
  void LogTutLevelEnd(int32_t level);

  void onApplicationQuit() override { SetUserProperties(); }
};
