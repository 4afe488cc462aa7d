#include "content/scenes/scenes.h"

#include "content/data/catalogues.h"
#include "content/data/gifts.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/templates/templates.h"
#include "core/ApplicationStart.h"
#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/DontDestroyOnLoad.h"
#include "game/GameManager.h"
#include "services/AppFlyerNorvu.h"

namespace content {
namespace {

template <class T>
T& addChildWith(engine::GameObject& parent, const char* name) {
  return engine::GameObject::create(name, &parent).addComponent<T>();
}

// The drink game's kept-alive root: its manager, the sound manager and the shared fade overlay.
GameManager& buildGameManager() {
  auto& root = engine::GameObject::create("GameManager");
  auto& manager = root.addComponent<GameManager>();
  root.addComponent<DontDestroyOnLoad>();
  auto& resources = engine::Engine::current().resources();
  manager.SetCatalogues(resources.loadData<DrinkData>("Data/DrinkData"),
                        resources.loadData<ToppingData>("Data/ToppingData"), resources.loadData<CupData>("Data/CupData"));
  manager.musicManager = &MusicManager::CreateIn(root);
  // Full screen, on top of everything, clear until a scene change fades it in; never catches input.
  auto& overlay = addChildWith<FadeOverlay>(root, "OverLayImage");
  overlay.color = engine::Color::black().withAlpha(0);
  manager.OverLayImage = &overlay;
  return manager;
}

// The hub with the managers it holds; its object, and so each of them, lives for the whole run.
void buildHub(MusicManager& sound) {
  auto& root = engine::GameObject::create("GameController");
  auto& hub = root.addComponent<GameController>();
  hub.useProfile = &addChildWith<UseProfile>(root, "UseProfile");
  hub.adsController = &addChildWith<AdsController>(root, "AdsController");
  hub.AnalyticsController = &addChildWith<AnalyticsController>(root, "AnalyticsController");
  hub.iapController = &addChildWith<IapController>(root, "IapController");
  hub.forceUpdate = &addChildWith<ForceUpdateController>(root, "ForceUpdateController");
  hub.moneyEffectController = &addChildWith<MoneyEffectController>(root, "MoneyEffectController");
  hub.dataContain = &addChildWith<DataContain>(root, "DataContain");
  hub.dataContain->giftDatabase = engine::Engine::current().resources().loadData<GiftDatabase>("Data/GiftDatabase");
  // One sound manager serves the template's components and the drink game alike.
  hub.musicManager = &sound;
}

}  // namespace

void registerScenes() {
  registerCatalogues();
  registerGiftDatabase();
  registerGameplayTemplates();
  engine::Engine::setStartHook(&ApplicationStart::OnStartBeforeSceneLoad);
  engine::SceneManager::registerScene("Loading", [] {
    GameManager& manager = buildGameManager();
    buildHub(*manager.musicManager);
    auto& attribution = engine::GameObject::create("AppFlyerNorvu").addComponent<AppFlyerNorvu>();
    attribution.appId = DeploymentSettings::Get("attribution_app_id");
    attribution.getConversionData = true;
  });
  engine::SceneManager::registerScene("Home", [] {});
  engine::SceneManager::registerScene("GamePlay", &buildGamePlayScene);
}

}  // namespace content
