#include "core/GameController.h"

#include "core/SceneFade.h"
#include "core/baselib/LocalStorageUtils.h"
#include "core/baselib/TimeManager.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "services/NorvuUMP.h"

void GameController::awake() {
  if (!Instance) Instance = this;
  // Every hub is kept, whether it became Instance or not.
  engine::dontDestroyOnLoad(gameObject());
  UseProfile::NumberOfAdsInPlay = 0;
  engine::Time::setTargetFrameRate(60);
  LocalStorageUtils::Init();
  if (UseProfile* profile = useProfile.get())
    profile->SetCurrentLevelPlay(UseProfile::CurrentLevel());
  else
    engine::log::error("The hub \"{}\" has no profile set; the level being played keeps its stored value", name());
  // The rest of the start-up waits for the consent answer; a hub gone by then ignores it.
  NorvuUMP::ShowConsentForm([hub = engine::Ref<GameController>(this)](bool consent) {
    if (GameController* self = hub.get()) self->HandleConsentResult(consent);
  });
}

void GameController::HandleConsentResult(bool consent) {
  UseProfile::SetIsTrackedPremission(consent);
  Init();
}

void GameController::Init() {
  if (AdsController* ads = adsController.get())
    ads->Init();
  else
    engine::log::error("The hub \"{}\" has no ads manager set; this run shows no ads", name());
  if (!forceUpdate) engine::log::error("The hub \"{}\" has no force-update check set; it is skipped", name());
  // From here on the log stays silent for the rest of the run.
  engine::log::setEnabled(false);
  if (ForceUpdateController* check = forceUpdate.get()) check->Init();
}

void GameController::LoadScene(const std::string& sceneName) {
  SceneFade::LoadScene(sceneName, engine::Color::black(), 1.2f);
}

void GameController::SetUserProperties() {
  auto now = [] { return UnbiasedTime::Instance().Now(); };
  if (UseProfile::IsFirstTimeInstall()) {
    UseProfile::SetFirstTimeOpenGame(now());
    UseProfile::SetLastTimeOpenGame(UseProfile::FirstTimeOpenGame());
    UseProfile::SetIsFirstTimeInstall(false);
  }
  // Complete 24-hour periods; a clock set back gives a negative count, which the profile stores as 0.
  UseProfile::SetRetentionD(static_cast<int32_t>((now() - UseProfile::FirstTimeOpenGame()).days()));
  const auto midnightsPassed =
      (TimeManager::ParseTimeStartDay(now()) - TimeManager::ParseTimeStartDay(UseProfile::LastTimeOpenGame())).days();
  if (midnightsPassed >= 1) {
    UseProfile::SetLastTimeOpenGame(now());
    UseProfile::SetDaysPlayed(UseProfile::DaysPlayed() + 1);
  }
  ::AnalyticsController::SetUserProperties();
}
