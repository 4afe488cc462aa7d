// The hub: a component of the first scene, "Loading", kept alive for the whole run. It holds the
// managers of every part of the game, which other code reaches through GameController::Instance,
// and runs the start-up: the consent flow first, then the ads and the force-update lookup. Its
// SetUserProperties keeps the first-open and last-open dates and the retention and days-played
// counters of the profile, and hands them to analytics.
#pragma once

#include "core/UseProfile.h"
#include "engine/scene/component.h"
#include "game/MusicManager.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/ForceUpdateController.h"
#include "services/IapController.h"
#include "ui/DataContain.h"
#include "ui/MoneyEffectController.h"

#include <string>

enum class SceneType : int { StartLoading = 0, MainHome = 1, GamePlay = 2 };

class GameController : public engine::Behaviour<GameController> {
 public:
  // The first hub created; never replaced while it lives, empty once its object is destroyed.
  static inline engine::Ref<GameController> Instance;

  // Set by the scene; the hub checks none of them beyond logging what is missing.
  engine::Ref<MoneyEffectController> moneyEffectController;
  engine::Ref<UseProfile> useProfile;
  engine::Ref<DataContain> dataContain;
  engine::Ref<MusicManager> musicManager;  // the template's components play through it; the game reaches one through
                                           // GameManager (the scene may share it)
  engine::Ref<AdsController> adsController;
  engine::Ref<::AnalyticsController> AnalyticsController;
  engine::Ref<IapController> iapController;
  SceneType currentScene = SceneType::StartLoading;  // never read or written
  bool canShowAppOpen = true;                        // never read
  engine::Ref<ForceUpdateController> forceUpdate;
  bool isAlbum = false;  // never used

  // Starts the ads and the force-update country lookup; run by the consent answer.
  void Init();
  // The consent flow's answer: stored in the profile, then Init.
  void HandleConsentResult(bool consent);
  // Fades to black (speed multiplier 1.2), loads the scene and fades back.
  void LoadScene(const std::string& sceneName);
  // Called once analytics is set up: the first-open date on a first install, the retention in
  // whole days since it, one more day played when a midnight has passed since the last open
  // (which then becomes now), and the analytics user properties.
  static void SetUserProperties();

  // The start-up, when the hub is created.
  void awake() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(moneyEffectController);
    v(useProfile);
    v(dataContain);
    v(musicManager);
    v(adsController);
    v(AnalyticsController);
    v(iapController);
    v(forceUpdate);
  }
};
