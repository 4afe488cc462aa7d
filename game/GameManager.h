// The drink game's manager, alive for the whole run: it loads the menu's drinks, locks the screen
// to portrait, keeps working copies of the catalogues (unlocking an item changes only the copy, so
// it lasts for the run and never reaches the assets), carries the chosen drink and mode from the menu
// to the gameplay scene, holds the shared fade overlay and runs the rewarded-tap cooldown.
#pragma once

#include "core/FadeOverlay.h"
#include "engine/scene/component.h"
#include "game/ElementDataHandle.h"
#include "game/ItemCatalogues.h"
#include "game/MusicManager.h"
#include "game/PlayMode.h"
#include "game/TemplateRef.h"

#include <memory>
#include <string_view>
#include <vector>

class GameManager : public engine::Behaviour<GameManager> {
 public:
  // Seconds of real time between two rewarded requests, and before the first one.
  static constexpr float kRewardedTapCooldown = 0.5f;

  // The cached manager; when the cache is empty (never set, or its object destroyed) the first
  // manager of the loaded scenes, then cached. Null when there is none.
  static GameManager* Instance();

  engine::Ref<MusicManager> musicManager;            // set by the scene
  std::shared_ptr<ElementData> selectedElementData;  // the drink being made; empty until one is chosen
  // Working copies, in catalogue order, made before the manager's first frame.
  std::vector<std::shared_ptr<ElementData>> ElementDatas;
  std::vector<std::shared_ptr<Drink>> DrinkDatas;
  std::vector<std::shared_ptr<Topping>> ToppingDatas;
  std::vector<std::shared_ptr<Cup>> CupDatas;
  // Real seconds until the next rewarded request may start; its resting value may be slightly below 0.
  float TimeCooldownSpawnTopping = kRewardedTapCooldown;
  PlayMode playMode = PlayMode::Play;
  engine::Ref<FadeOverlay> OverLayImage;  // set by the scene
  TemplateRef noAdsTextPref;              // the "no video" text spawned when a rewarded video is not available

  // The item catalogues the working copies are made from; set by the scene before the first frame.
  void SetCatalogues(std::shared_ptr<const DrinkData> drinks, std::shared_ptr<const ToppingData> toppings,
                     std::shared_ptr<const CupData> cups);

  bool canSpawnToppingAndCup() const { return TimeCooldownSpawnTopping <= 0; }
  // First working copy whose template is named `name` (exact, case-sensitive); null when none.
  std::shared_ptr<Cup> GetCup(std::string_view name) const;
  std::shared_ptr<Topping> GetTopping(std::string_view name) const;
  // First working copy with that ElementId; null when none.
  std::shared_ptr<ElementData> GetElementData(std::string_view elementId) const;
  // Loads "Data/ElementDataHandle" and locks the screen to portrait; runs when the manager is created.
  void ReferenceAll();

  void awake() override { ReferenceAll(); }
  void start() override;
  void update() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(musicManager);
    v(OverLayImage);
  }

 private:
  static inline engine::Ref<GameManager> instance_;

  std::shared_ptr<const DrinkData> drinkData_;
  std::shared_ptr<const ToppingData> toppingData_;
  std::shared_ptr<const CupData> cupData_;
  std::shared_ptr<const ElementDataHandle> elementDataHandle_;
};
