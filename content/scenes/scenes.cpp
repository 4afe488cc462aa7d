#include "content/scenes/scenes.h"

#include "content/data/catalogues.h"
#include "content/data/gifts.h"
#include "content/effects/effects.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/menu/menu_scenes.h"
#include "content/templates/templates.h"
#include "core/ApplicationStart.h"
#include "core/DeploymentSettings.h"
#include "core/GameController.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/DontDestroyOnLoad.h"
#include "game/GameManager.h"
#include "services/AppFlyerNorvu.h"

namespace content {
namespace {

template <class T>
T& addChildWith(engine::GameObject& parent, const char* name) {
  return engine::GameObject::create(name, &parent).addComponent<T>();
}

// Draws the fade overlay: a full-screen image above every other canvas that takes the overlay's
// colour each frame, after the tweens have moved it.
class OverlayImage : public engine::Behaviour<OverlayImage> {
 public:
  void lateUpdate() override {
    const auto* overlay = getComponent<FadeOverlay>();
    auto* image = getComponent<engine::Image>();
    if (!overlay || !image) return;
    image->color = overlay->color;
    // A clear overlay costs nothing to draw.
    if (image->enabled() != (overlay->Alpha() > 0)) image->setEnabled(overlay->Alpha() > 0);
  }
};

// The drink game's kept-alive root: its manager, the sound manager and the shared fade overlay.
GameManager& buildGameManager() {
  auto& root = engine::GameObject::create("GameManager");
  auto& manager = root.addComponent<GameManager>();
  root.addComponent<DontDestroyOnLoad>();
  auto& resources = engine::Engine::current().resources();
  manager.SetCatalogues(resources.loadData<DrinkData>("Data/DrinkData"),
                        resources.loadData<ToppingData>("Data/ToppingData"),
                        resources.loadData<CupData>("Data/CupData"));
  manager.musicManager = &MusicManager::CreateIn(root);
  // Full screen, on top of everything, clear until a scene change fades it in; never catches input.
  auto& overlay = addChildWith<FadeOverlay>(root, "OverLayImage");
  overlay.color = engine::Color::black().withAlpha(0);
  manager.OverLayImage = &overlay;
  engine::GameObject& picture = overlay.gameObject();
  auto& canvas = picture.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = 30000;
  picture.addComponent<engine::RectTransform>().stretchToParent();
  auto& image = picture.addComponent<engine::Image>();
  image.raycastTarget = false;
  image.color = overlay.color;
  image.setEnabled(false);
  picture.addComponent<OverlayImage>();
  manager.noAdsTextPref = TemplateRef{std::string(kTextNoAdsTemplate)};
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
  hub.iapController->inappDatabase = engine::Engine::current().resources().loadData<IAPDatabase>("Data/IAPDatabase");
  hub.forceUpdate = &addChildWith<ForceUpdateController>(root, "ForceUpdateController");
  hub.moneyEffectController = &buildMoneyEffects(root);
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
  registerMenuTemplates();
  engine::Engine::setStartHook(&ApplicationStart::OnStartBeforeSceneLoad);
  engine::SceneManager::registerScene("Loading", [] {
    GameManager& manager = buildGameManager();
    buildHub(*manager.musicManager);
    auto& attribution = engine::GameObject::create("AppFlyerNorvu").addComponent<AppFlyerNorvu>();
    attribution.appId = DeploymentSettings::Get("attribution_app_id");
    attribution.getConversionData = true;
    buildLoadingScreen();
  });
  engine::SceneManager::registerScene("Home", &buildHomeScene);
  engine::SceneManager::registerScene("GamePlay", &buildGamePlayScene);
}

}  // namespace content
