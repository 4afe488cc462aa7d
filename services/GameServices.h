// The start-up services: once per run, wait for the network (a poll every second of real time),
// run the app SDK's dependency check, then set up push messaging, remote configuration and
// analytics, send the first user properties and fetch the remote configuration, all under one
// time-out of 60 seconds of game time; and start the social SDK at once. Started by the start hook.
#pragma once

#include "core/baselib/IService.h"
#include "core/baselib/SingletonClass.h"
#include "engine/render/sprite.h"
#include "engine/timer/subject.h"
#include "engine/timer/timer_scheduler.h"
#include "sdk/app_dependencies.h"
#include "sdk/task.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GameServices : public SingletonClass<GameServices>, public IService {
 public:
  // Where the start-up chain is; the last three are its end states, of which exactly one is reached.
  enum class ChainState { WaitingForNetwork, CheckingDependencies, SettingUp, Done, Failed, TimedOut };

  static constexpr float kPollSeconds = 1;      // real time
  static constexpr float kTimeOutSeconds = 60;  // game time, from Init

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  engine::Subject<int32_t> OnDataChange;  // never published to
  bool isInitReady = false;               // never used
  std::atomic<bool> SendToken{false};     // a push registration token has come

  // Each change of reachability, the first reading included. Main thread.
  static inline engine::Subject<bool> InternetSubject;
  // Ends with true when the chain has finished its fetch; never when it fails or times out. Set
  // anew by each Init; subscribe (then) from any thread.
  sdk::Task<bool> FetchFirebaseSubject;
  // The player's own picture; nothing sets it yet. Main thread.
  static inline engine::ReactiveProperty<engine::SpritePtr> MyAvatar;

  // Starts the poll, the chain and the social SDK; returns at once. Main thread, with an engine.
  void Init() override;
  // Whether the network is reachable now. Main thread.
  bool IntenetAvaiable() const;
  // The deployment's push project id ("push_project_id"), which push registration needs; empty
  // when it is missing.
  static std::string PushProjectId();
  ChainState chainState() const;
  void InitFacebook();
  // Push message handler: only logs that a message came.
  void OnMessageReceived(const std::string& message);
  // The picture at the resource path "avatar", loaded on first use and kept; null while that resource
  // is missing or not a picture. Main thread, with an engine.
  static engine::SpritePtr defaultAvatar();
  // The player's flag when set (nothing sets it yet), else the picture at the resource path "flag",
  // loaded on every call. Main thread, with an engine.
  static engine::SpritePtr MyFlag();

  // The log texts of the failures.
  static constexpr const char* kDependencyCheckPrefix = "Start-up services: the dependency check failed: ";
  static constexpr const char* kTimeOutMessage = "the start-up services did not finish within 60 seconds";

 private:
  // One run of the chain; continuations hold it, so a late answer of an older run never touches a newer one.
  struct Chain {
    std::atomic<ChainState> state{ChainState::WaitingForNetwork};
    engine::Timer poll;
    engine::Timer timeOut;
    std::optional<bool> lastReading;
  };

  void OnPoll(const std::shared_ptr<Chain>& chain);
  void RunDependencyCheck(const std::shared_ptr<Chain>& chain);
  void AfterDependencyCheck(const std::shared_ptr<Chain>& chain, bool available);
  sdk::Task<bool> CheckAndFixDependenciesAsync();
  void InitializeFirebase();
  void OnTokenReceived(const std::string& token);
  void InitCallback();
  // Moves the chain from a running state to `end` and notes it in the services record ("start_up
  // chain_ended" with the end and, for a failure or time-out, why); false when another end came first.
  static bool End(Chain& chain, ChainState end, const std::string& why = "");
  static engine::SpritePtr defaultFlag();
  static void Fail(Chain& chain, const std::string& message);

  std::shared_ptr<Chain> chain_;
  static inline engine::SpritePtr _defaultAvatar;
  static inline engine::SpritePtr _myflag;  // never set
};
