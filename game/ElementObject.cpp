/*
 * Runs one drink thumbnail of the menu from its set-up to the change of scene. InitDrink fills it
 * and hooks the tap, SelectThisElement asks for the fitting ad, and the ad's callback stores the
 * drink in GameManager through Choose and fades to "GamePlay". InitDrink has to come first,
 * because the id it stores is the key by which the later steps find the manager's working copy.
 */
#include "game/ElementObject.h"

#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "game/AdRequests.h"
#include "game/ElementDataHandle.h"
#include "game/GameManager.h"
#include "game/OverlayFade.h"
#include "game/TextNoAds.h"

void ElementObject::InitDrink(const ElementData& elementData) {
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(elementData.isAds);
  id = elementData.ElementId;
  if (engine::Image* image = img_.get()) image->sprite = elementData.demo;
  isAds_ = elementData.isAds;
  layout_ = getComponent<engine::LayoutElement>();
  if (engine::LayoutElement* layout = layout_.get(); layout && elementData.demo) {
    layout->preferredWidth = static_cast<float>(elementData.demo->width);
    layout->preferredHeight = static_cast<float>(elementData.demo->height);
  }
  if (auto* button = getComponent<engine::Button>()) {
    // Cleared first, so a second InitDrink does not make one tap run the selection twice.
    button->onClick.removeAllListeners();
    button->onClick.addListener(WhileAlive(this, &ElementObject::SelectThisElement));
  }
}

void ElementObject::SelectThisElement() {
  GameManager* manager = GameManager::Instance();
  // The lock is read from the manager's working copy, so an unlock made earlier in the run counts
  // here.
  const auto element = manager ? manager->GetElementData(id) : nullptr;
  if (!element) return;
  if (!element->isAds) {
    RequestInterstitial(WhileAlive(this, &ElementObject::ApplySelection), "select_element_menu");
    return;
  }
  if (!TakeRewardedTap()) return;
  RequestVideoReward(WhileAlive(this, &ElementObject::UnlockAndApply),
                     WhileAlive(this, &ElementObject::ShowNoVideoText), "select_element_menu_reward");
}

bool ElementObject::Choose() {
  GameManager* manager = GameManager::Instance();
  const auto element = manager ? manager->GetElementData(id) : nullptr;
  const int scene = engine::Engine::current().scenes().activeScene().handle;
  // The handle is static and so shared by all thumbnails: once one drink is chosen, the others are
  // refused in this scene too. A missing drink returns before the handle is stored and leaves the
  // choice open.
  if (!element || choiceSceneHandle_ == scene) return false;
  choiceSceneHandle_ = scene;
  manager->selectedElementData = element;
  return true;
}

void ElementObject::ApplySelection() {
  if (!Choose()) return;
  PlayClick();
  FadeToScene("GamePlay");
}

void ElementObject::UnlockAndApply() {
  GameManager* manager = GameManager::Instance();
  const auto element = manager ? manager->GetElementData(id) : nullptr;
  // The unlock stands even when another drink's fade is already under way.
  if (engine::GameObject* icon = iconAds_.get()) icon->setActive(false);
  if (element) element->isAds = false;
  if (!Choose()) return;
  PlayClick();
  FadeToScene("GamePlay");
}

void ElementObject::ShowNoVideoText() { TextNoAds::SpawnIn(gameObject()); }
