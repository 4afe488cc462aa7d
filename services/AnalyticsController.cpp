/*
 * Sends the game's events and user properties to the analytics SDK, gated by one process-wide
 * ready flag. Most helpers build their parameters and go through SendIfReady, which drops the
 * event while the flag is down; LogEventFirebase parks it in a locked queue instead.
 * SetFirebaseInitialized raises the flag and drains that queue, so nothing here reaches the
 * analytics SDK before it has been called with true. LogEventFacebook stands apart: it goes to the
 * social SDK and looks only at that SDK's own state.
 */
#include "services/AnalyticsController.h"

#include "core/UseProfile.h"
#include "engine/log/log.h"
#include "sdk/reachability.h"
#include "sdk/social.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

using Parameter = sdk::AnalyticsParameter;

// Atomic because the sending paths read it without the lock. It is written only with QueueMutex
// held, which is what makes the second test in LogEventFirebase conclusive.
std::atomic<bool> m_firebaseInitialized{false};

// The pending events; taken whole under the lock by the flip, so none is lost or sent twice.
std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::function<void()>>& onFinishFirebaseInit() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

sdk::Analytics& Sdk() { return sdk::Analytics::defaultInstance(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

Parameter Text(const char* name, std::string_view value) { return {name, std::string(value)}; }

// What every guarded helper does: nothing unless ready, and a failing send drops only its event.
void SendIfReady(std::string_view eventName, AnalyticsController::Parameters parameters = {}) {
  // The caller has already built the parameters by now, so a helper whose parameters cost
  // something to gather tests the flag itself first, as LogInterShow does.
  if (!m_firebaseInitialized) return;
  try {
    Sdk().logEvent(eventName, std::move(parameters));
  } catch (const std::exception&) {
  }
}

// Same as above, but a failure goes to the caller.
void SendIfReadyUnguarded(std::string_view eventName, AnalyticsController::Parameters parameters) {
  if (m_firebaseInitialized) Sdk().logEvent(eventName, std::move(parameters));
}

void SetUserProperty(const char* name, int32_t value) { Sdk().setUserProperty(name, std::to_string(value)); }

}  // namespace

bool AnalyticsController::firebaseInitialized() { return m_firebaseInitialized; }

void AnalyticsController::SetFirebaseInitialized(bool value) {
  std::vector<std::function<void()>> pending;
  {
    // Flag and queue change under one lock: an event is either queued before the flip and taken
    // here, or finds the flag up and goes straight out. With false the queue is left alone and
    // waits for the next true.
    std::lock_guard lock(QueueMutex());
    m_firebaseInitialized = value;
    if (value) pending.swap(onFinishFirebaseInit());
  }
  // Sent after the lock is released, so a slow SDK call does not hold up a thread that wants the
  // queue. The list is local by now and no other thread can reach it.
  for (auto& send : pending) {
    try {
      send();
    } catch (const std::exception&) {
      // That event is lost to the service; the rest still go.
    }
  }
}

void AnalyticsController::LogEventFirebase(std::string_view eventName, Parameters parameters) {
  // Once analytics is ready, this first test keeps the lock out of the normal path.
  if (!m_firebaseInitialized) {
    std::lock_guard lock(QueueMutex());
    // Tested again under the lock: the flip may have come in between.
    if (!m_firebaseInitialized) {
      // The closure runs after the caller has returned, so it owns a copy of the name; a captured
      // string_view could point at freed text.
      onFinishFirebaseInit().push_back(
          [name = std::string(eventName), parameters = std::move(parameters)] { Sdk().logEvent(name, parameters); });
      return;
    }
  }
  // Reached with the flag seen up at the first or the second test; the lock is no longer held.
  try {
    Sdk().logEvent(eventName, std::move(parameters));
  } catch (const std::exception&) {
  }
}

void AnalyticsController::LogAdsRevenue(std::string_view nameEvent, std::string_view adSource,
                                        std::string_view adUnitName, std::string_view adFormat, double value,
                                        std::string_view currency) {
  // SendIfReady tests the flag too, but this return also keeps the profile from being read and the
  // log line from being written. Once past it, the line is logged even if the send failed, so it
  // does not prove delivery.
  if (!m_firebaseInitialized) return;
  SendIfReady(nameEvent, {
                             Text(sdk::Analytics::ParameterLevel, std::to_string(UseProfile::CurrentLevel())),
                             Text("level_mode", "Free"),
                             Text("ad_source", adSource),
                             Text("ad_unit_name", adUnitName),
                             Text("ad_format", adFormat),
                             {sdk::Analytics::ParameterValue, value},
                             Text(sdk::Analytics::ParameterCurrency, currency),
                         });
  engine::log::info("ad_source| {}ad_unit_name| {}ad_format| {}value| {}currency| {}", adSource, adUnitName, adFormat,
                    value, currency);
}

void AnalyticsController::SetUserProperties() {
  if (!m_firebaseInitialized) return;
  // One try spans all the calls: if "days_played" throws, the properties after it keep their
  // former values in the service.
  try {
    SetUserProperty("retent_type", UseProfile::RetentionD());
    SetUserProperty("days_played", UseProfile::DaysPlayed());
    SetUserProperty("retent_type", UseProfile::PayingType());
    SetUserProperty("level", UseProfile::CurrentLevel());
  } catch (const std::exception&) {
  }
}

void AnalyticsController::LogBuyInapp(std::string_view inappID, std::string_view) {
  // The flag is tested before LogEventFirebase gets a chance to queue, so a purchase logged before
  // readiness is dropped like the events of the other helpers.
  if (m_firebaseInitialized) LogEventFirebase("inapp_event", {Text("id", inappID)});
}

void AnalyticsController::LogUseItem(Item item, std::string_view level) {
  // Two events for one use: the detailed one, then a bare one whose name is the item's name.
  SendIfReady("use_item", {Text("item", ItemName(item)), Text("pic_id", level)});
  SendIfReady(ItemName(item));
}

void AnalyticsController::LogSelectThemeChoose(std::string_view topic) {
  // The topic is event name, parameter name and parameter value at once: "cats" goes out as event
  // "cats" with cats = "cats".
  SendIfReady(topic, {{std::string(topic), std::string(topic)}});
}

void AnalyticsController::LogComplete(std::string_view id) { SendIfReady("complete_pic", {Text("pic_id", id)}); }

void AnalyticsController::LogSelectPicStart(std::string_view id) {
  SendIfReady("select_pic_start", {Text("pic_id", id)});
}

void AnalyticsController::LogSelectPic(std::string_view id) { SendIfReady("select_pic", {Text("pic_id", id)}); }

void AnalyticsController::LogClickVIP(std::string_view id) { SendIfReady("select_iap", {Text("select_iap", id)}); }

void AnalyticsController::LogEventFacebook(std::string_view eventName, std::map<std::string, std::string>& parameters) {
  sdk::Social& social = sdk::Social::defaultInstance();
  if (!social.isInitialized()) return;
  // Changes the caller's own map and overwrites a "test" entry already there; the value is the
  // text "True".
  parameters["test"] = BoolText(true);
  social.logAppEvent(std::string(eventName), {parameters.begin(), parameters.end()});
}

void AnalyticsController::LogInterLoad() { SendIfReady("ad_inter_load"); }

void AnalyticsController::LogInterShow(std::string_view actionWatchLog) {
  // Spares the reachability query while the event would be dropped anyway.
  if (!m_firebaseInitialized) return;
  SendIfReady("ad_inter_show", {Text("action_watch", actionWatchLog),
                                Text("has_internet", BoolText(sdk::Reachability::defaultInstance().isReachable()))});
  SendIfReady(actionWatchLog);
}

void AnalyticsController::LogInterClick() { SendIfReady("ad_inter_click"); }

void AnalyticsController::LogInterLoadFail(std::string_view errormsg) {
  SendIfReadyUnguarded("ad_inter_fail", {Text("errormsg", errormsg)});
}

void AnalyticsController::LogRequestVideoReward(std::string_view placement) {
  SendIfReady("ads_reward_offer", {Text("placement", placement)});
}

void AnalyticsController::LogWatchVideo(std::string_view action, bool isHasVideo, bool isHasInternet,
                                        std::string_view level) {
  // The action ends up in both events: "revive" sends "watch_video_game" with actionWatch =
  // "revive", then "revive" with placement = "revive". Calling LogVideoRewardShowDone as well for
  // the same view would send the second one twice.
  SendIfReady("watch_video_game", {Text("actionWatch", action), Text("has_ads", BoolText(isHasVideo)),
                                   Text("has_internet", BoolText(isHasInternet)), Text("level", level)});
  LogVideoRewardShowDone(action);  // the event named after the placement follows every one
}

void AnalyticsController::LogVideoRewardShow(std::string_view placement) {
  SendIfReady("ads_reward_show", {Text("placement", placement)});
}

void AnalyticsController::LogClickToVideoReward(std::string_view placement) {
  SendIfReady("ads_reward_click", {Text("placement", placement)});
}

void AnalyticsController::LogVideoRewardShowDone(std::string_view placement) {
  SendIfReady(placement, {Text("placement", placement)});
}

void AnalyticsController::LogVideoRewardLoadFail(std::string_view placement, std::string_view errormsg) {
  SendIfReady("ads_reward_fail", {Text("placement", placement), Text("errormsg", errormsg)});
}

void AnalyticsController::LogWatchInter(std::string_view action, bool isHasVideo, bool isHasInternet,
                                        std::string_view level) {
  SendIfReady("show_inter", {Text("actionWatch", action), Text("has_ads", BoolText(isHasVideo)),
                             Text("has_internet", BoolText(isHasInternet)), Text("level", level)});
}

void AnalyticsController::LogStartLevel(int32_t level) {
  SendIfReady("level_start", {Text("level", std::to_string(level))});
}

void AnalyticsController::LogLevelComplete(std::string_view level) {
  SendIfReady("level_complete", {Text("level", level)});
}

void AnalyticsController::LogLevelFail(int32_t level) {
  SendIfReadyUnguarded("level_fail", {Text("level", std::to_string(level))});
}

// The level is part of the event name, not a parameter: level 3 gives "tutorial_start_3".
void AnalyticsController::LogTutLevelStart(int32_t level) { SendIfReady("tutorial_start_" + std::to_string(level)); }

void AnalyticsController::LogTutLevelEnd(int32_t level) { SendIfReady("tutorial_end_" + std::to_string(level)); }
