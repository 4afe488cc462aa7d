/*
 * Compares stored values with the clock and the remote settings: Init renews the last-online date,
 * and IsShowRate tests the player's earlier answer first, then the level.
 */
#include "ui/GamePlayController.h"

#include "core/FirebaseConfig.h"
#include "core/GameController.h"
#include "core/UseProfile.h"
#include "core/baselib/TimeManager.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/log/log.h"
#include "services/RemoteConfigController.h"

namespace {

constexpr float kDefaultLevelStartShowRate = 5;
constexpr int32_t kDefaultMaxLevelShowRate = 31;
constexpr int64_t kLastSecondOfADay = 86399;

}  // namespace

void GamePlayController::Init() {
  ResetDay();
  isBannerShow = true;
}

void GamePlayController::ResetDay() {
  const engine::DateTime now = UnbiasedTime::Instance().Now();
  // Both sides are dates without a time of day, so neighbouring days differ by 86400 s, just over
  // the limit, and one day gives 0: 23:59 to 00:01 counts, 00:01 to 23:59 does not.
  if (TimeManager::CaculateTime(UseProfile::LastTimeOnline().date(), now.date()) > kLastSecondOfADay)
    UseProfile::SetLastTimeOnline(now);
}

bool GamePlayController::IsShowRate() const {
  if (!UseProfile::CanShowRate()) return false;
  GameController* hub = GameController::Instance.get();
  const UseProfile* profile = hub ? hub->useProfile.get() : nullptr;
  if (!profile) {
    engine::log::error("The rate prompt is not due: no hub profile holds the level being played");
    return false;
  }
  const int32_t a = profile->CurrentLevelPlay() - 1;
  if (RemoteConfigController::GetFloatConfig(FirebaseConfig::LEVEL_START_SHOW_RATE, kDefaultLevelStartShowRate) >
      static_cast<float>(a))
    return false;
  if (RemoteConfigController::GetFloatConfig(FirebaseConfig::LEVEL_START_SHOW_RATE, kDefaultLevelStartShowRate) ==
      static_cast<float>(a))
    return true;
  // The start level has already returned true, so the cap does not apply to it. With a cap of 31,
  // a = 21 passes, 25 fails on the remainder and 41 on the cap.
  return a <= RemoteConfigController::GetIntConfig(FirebaseConfig::MAX_LEVEL_SHOW_RATE, kDefaultMaxLevelShowRate) &&
         a % 10 == 1;
}
