/*
 * Drives start-up as a state machine whose state is one atomic in a shared Chain. The poll timer
 * moves it out of waiting, the dependency check hops to the main thread to do the set-up, and the
 * remote fetch finishes it from a worker thread. The time-out and failures compete with these
 * steps, and whichever sets an end state first wins. The social SDK starts beside the chain and
 * has no effect on how it ends.
 */
#include "services/GameServices.h"

#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/tasks/main_thread.h"
#include "sdk/push_messaging.h"
#include "sdk/reachability.h"
#include "sdk/social.h"
#include "sdk/stand_in.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

#include <exception>

namespace {

// End's loop relies on these three being final: a chain in one of them is never moved again.
bool IsEnd(GameServices::ChainState state) {
  using S = GameServices::ChainState;
  return state == S::Done || state == S::Failed || state == S::TimedOut;
}

}  // namespace

void GameServices::Init() {
  if (chain_) {
    // A new engine (tests run several in one process): the old run's timers went with the old one.
    chain_->poll.dispose();
    chain_->timeOut.dispose();
  }
  auto chain = std::make_shared<Chain>();
  chain_ = chain;
  FetchFirebaseSubject = {};
  dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  SendToken = false;
  auto& timers = engine::Engine::current().timers();
  // The poll isn't stopped when the chain ends, so InternetSubject goes on reporting changes. It
  // counts real time and the time-out game time, so the two need not keep step.
  chain->poll = timers.every(
      kPollSeconds, [this, chain] { OnPoll(chain); }, engine::TimeKind::Real);
  chain->timeOut = timers.after(
      kTimeOutSeconds,
      [chain] {
        // The timer also fires after a chain that ended in time; End then returns false and
        // nothing is logged.
        if (!End(*chain, ChainState::TimedOut, kTimeOutMessage)) return;
        engine::log::error("{}{}", kDependencyCheckPrefix, kTimeOutMessage);
      },
      engine::TimeKind::Game);
  InitFacebook();
}

engine::SpritePtr GameServices::defaultAvatar() {
  // A null result is not remembered as an answer: the next call tries the load again.
  if (!_defaultAvatar) _defaultAvatar = engine::Engine::current().resources().loadData<engine::Sprite>("avatar");
  return _defaultAvatar;
}

engine::SpritePtr GameServices::MyFlag() { return _myflag ? _myflag : defaultFlag(); }

engine::SpritePtr GameServices::defaultFlag() {
  return engine::Engine::current().resources().loadData<engine::Sprite>("flag");
}

bool GameServices::IntenetAvaiable() const { return sdk::Reachability::defaultInstance().isReachable(); }

std::string GameServices::PushProjectId() { return DeploymentSettings::Get("push_project_id"); }

GameServices::ChainState GameServices::chainState() const {
  return chain_ ? chain_->state.load() : ChainState::WaitingForNetwork;
}

void GameServices::OnPoll(const std::shared_ptr<Chain>& chain) {
  const bool reachable = IntenetAvaiable();
  // lastReading starts empty, which differs from both true and false, so the first reading is
  // published even when it is false. Readings of false, false, true publish false, then true.
  if (chain->lastReading != reachable) {
    chain->lastReading = reachable;
    InternetSubject.onNext(reachable);
  }
  // Only the first reachable tick before the time-out starts the chain.
  ChainState waiting = ChainState::WaitingForNetwork;
  // A failed exchange overwrites its first argument with the current state, so waiting has to be
  // set afresh on each tick.
  if (reachable && chain->state.compare_exchange_strong(waiting, ChainState::CheckingDependencies))
    RunDependencyCheck(chain);
}

void GameServices::RunDependencyCheck(const std::shared_ptr<Chain>& chain) {
  try {
    CheckAndFixDependenciesAsync().then([this, chain](const sdk::Task<bool>& check) {
      // Any thread: hop to the main thread, a frame later at the earliest.
      engine::MainThread::post([this, chain, check] {
        if (chain->state != ChainState::CheckingDependencies) return;  // timed out meanwhile
        if (!check.isCompletedSuccessfully()) {
          Fail(*chain, check.error());
          return;
        }
        AfterDependencyCheck(chain, *check.result());
      });
    });
  } catch (const std::exception& e) {
    // Reached only when starting the check throws. The posted step runs after this try has been
    // left, which is why AfterDependencyCheck has a try of its own.
    Fail(*chain, e.what());
  }
}

// Reduces the SDK's status to a yes or no. A check that breaks fails the task, while one that ends
// with another status completes it with false, so the two cases reach Fail with different
// messages.
sdk::Task<bool> GameServices::CheckAndFixDependenciesAsync() {
  sdk::Task<bool> available;
  sdk::AppDependencies::defaultInstance().checkAndFixDependencies().then(
      [this, available](const sdk::Task<sdk::DependencyStatus>& check) mutable {
        if (!check.isCompletedSuccessfully()) {
          available.fail(check.error());
          return;
        }
        // Stored before the task completes, because AfterDependencyCheck reads it to name the
        // status in its error line.
        dependencyStatus = *check.result();
        available.complete(dependencyStatus == sdk::DependencyStatus::Available);
      });
  return available;
}

void GameServices::AfterDependencyCheck(const std::shared_ptr<Chain>& chain, bool available) {
  if (!available) {
    const std::string line =
        std::string("Could not resolve all app SDK dependencies: ") + sdk::dependencyStatusName(dependencyStatus);
    engine::log::error("{}", line);
    Fail(*chain, line);
    return;
  }
  ChainState checking = ChainState::CheckingDependencies;
  // Entering by exchange means a chain that has already ended registers no handlers and starts no
  // fetch.
  if (!chain->state.compare_exchange_strong(checking, ChainState::SettingUp)) return;
  try {
    InitializeFirebase();
    // The copy ties the continuation to this run's task; a later Init replaces the member, and an
    // old fetch must not complete the new one.
    auto fetched = FetchFirebaseSubject;
    // The fetch ends on a worker thread; this continuation must not throw there.
    RemoteConfigController::FetchData().then([chain, fetched](const sdk::Task<sdk::Done>& fetch) mutable {
      try {
        if (!fetch.isCompletedSuccessfully()) {
          Fail(*chain, fetch.error());
          return;
        }
        // The state is set first, so whoever waits on the task finds the chain already Done. If
        // the fetch succeeds after the time-out, End returns false and the task stays uncompleted.
        if (End(*chain, ChainState::Done)) fetched.complete(true);
      } catch (const std::exception& e) {
        engine::log::error("{}{}", kDependencyCheckPrefix, e.what());
      }
    });
  } catch (const std::exception& e) {
    Fail(*chain, e.what());
  }
}

// Called inside AfterDependencyCheck's try: a throw from one of these calls skips the rest and
// ends the chain as Failed. Remote configuration must be initialised here because the caller
// starts the fetch right after.
void GameServices::InitializeFirebase() {
  sdk::PushMessaging& push = sdk::PushMessaging::defaultInstance();
  push.addTokenReceived(PushProjectId(), [this](const std::string& token) { OnTokenReceived(token); });
  push.addMessageReceived([this](const std::string& message) { OnMessageReceived(message); });
  RemoteConfigController::RemoteConfigFirebaseInit();
  AnalyticsController::SetFirebaseInitialized(true);
  GameController::SetUserProperties();
}

void GameServices::OnTokenReceived(const std::string&) {
  // The token itself is an identifier of the device: never written anywhere.
  engine::log::info("Received a push registration token");
  SendToken = true;
}

// The message's text stays out of the log, as the token does.
void GameServices::OnMessageReceived(const std::string&) { engine::log::info("Received a new message"); }

void GameServices::InitFacebook() {
  sdk::Social& social = sdk::Social::defaultInstance();
  if (social.isInitialized())
    social.activateApp();
  else
    social.init([this] { InitCallback(); }, [](bool) {});
}

void GameServices::InitCallback() {
  sdk::Social& social = sdk::Social::defaultInstance();
  // The callback alone doesn't prove success, so the SDK is asked again before activation.
  if (social.isInitialized())
    social.activateApp();
  else
    engine::log::info("Failed to initialize the social SDK");
}

bool GameServices::End(Chain& chain, ChainState end, const std::string& why) {
  ChainState now = chain.state.load();
  while (!IsEnd(now)) {
    // The weak exchange may fail for no reason or because another thread moved the state; either
    // way now is reloaded and tested again. If the fetch read SettingUp and the time-out got in
    // first, now becomes TimedOut, the loop stops and the fetch gets false.
    if (!chain.state.compare_exchange_weak(now, end)) continue;
    // The engine's log is off by now; the services record keeps how the chain ended.
    nlohmann::json arguments = {{"end", end == ChainState::Done     ? "done"
                                        : end == ChainState::Failed ? "failed"
                                                                    : "timed_out"}};
    if (!why.empty()) arguments["why"] = why;
    // Only the caller that won the exchange gets here, so each chain leaves one record.
    sdk::ServiceLog::note("start_up", "chain_ended", std::move(arguments));
    return true;
  }
  return false;
}

void GameServices::Fail(Chain& chain, const std::string& message) {
  // A failure that comes after another end is dropped without a log line.
  if (End(chain, ChainState::Failed, message)) engine::log::error("{}{}", kDependencyCheckPrefix, message);
}
