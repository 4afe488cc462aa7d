// The gameplay scene's cups: the cup list (one button per catalogue cup, shuffled), the start cup,
// Buffet's ready-made drink beside it in the chosen colours, and the straw now in the scene.
#pragma once

#include "engine/scene/component.h"
#include "game/ItemCatalogues.h"
#include "game/TemplateRef.h"

#include <memory>

class ElementCup;
class ElementStraw;

class CupAndStrawController : public engine::Behaviour<CupAndStrawController> {
 public:
  std::shared_ptr<const StrawData> strawData;            // straw catalogue for InitStraw
  engine::Ref<engine::GameObject> currentCup;            // the cup now in the scene
  engine::Ref<engine::GameObject> currentStraw;          // the straw now in the scene
  engine::Ref<engine::GameObject> drinkParentTransform;  // parent and position of the ready-made drink

  // One button per cup of GameManager::CupDatas under the cup list, then shuffled: each position
  // in turn has its button moved to a uniformly random position (not a uniform permutation). A cup
  // whose template does not load gets no button (logged).
  void InitCup();
  // Places a copy of the cup's template under GamePlayControl::CupSpawner; in Buffet also the
  // ready-made drink numbered by the chosen drink's ElementId, its left and right liquids in copies
  // of the pipes' current drop materials. A missing cup or drink is logged and left out.
  void SpawnStartCup(const std::shared_ptr<Cup>& cup);
  // One button per straw of strawData under the straw list. Nothing calls it: the list stays empty.
  void InitStraw();

  // The lists' containers and button templates, set by the scene.
  void SetLists(engine::Ref<engine::GameObject> cupContent, engine::Ref<ElementCup> cupButton,
                engine::Ref<engine::GameObject> strawContent, engine::Ref<ElementStraw> strawButton) {
    content_ = cupContent;
    eleCup_ = cupButton;
    contentStraw_ = strawContent;
    eleStraw_ = strawButton;
  }
  const TemplateRef& DrinkPrefab() const { return drinkPrefab_; }

  void visitRefs(engine::RefVisitor& v) override {
    v(currentCup);
    v(currentStraw);
    v(drinkParentTransform);
    v(content_);
    v(contentStraw_);
    v(eleCup_);
    v(eleStraw_);
  }

 private:
  void SpawnReadyMadeDrink();

  engine::Ref<engine::GameObject> content_;       // container of the cup buttons
  engine::Ref<engine::GameObject> contentStraw_;  // container of the straw buttons
  engine::Ref<ElementCup> eleCup_;                // template of a cup button
  engine::Ref<ElementStraw> eleStraw_;            // template of a straw button
  TemplateRef drinkPrefab_;                       // the ready-made drink last placed
};
