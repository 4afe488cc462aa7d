// A thumbnail of the menu's choice pages: one drink, with a lock mark when it is locked. A tap on a
// free drink passes through an interstitial, one on a locked drink asks for a rewarded video that
// also unlocks it for the run; either way the drink is chosen and "GamePlay" loads.
#pragma once

#include "engine/scene/component.h"

#include <string>

struct ElementData;

namespace engine {
class Image;
class LayoutElement;
}  // namespace engine

class ElementObject : public engine::Behaviour<ElementObject> {
 public:
  std::string id;  // the drink's ElementId, the key of GameManager::GetElementData

  // Shows the drink's thumbnail at its texture's pixel size, and the lock mark when it is locked;
  // the thumbnail's own button gets SelectThisElement as its only runtime listener.
  void InitDrink(const ElementData& elementData);
  // The tap.
  void SelectThisElement();
  // What the ads manager runs.
  void ApplySelection();
  void UnlockAndApply();
  void ShowNoVideoText();

  // The thumbnail's parts, set by its template.
  void SetParts(engine::Ref<engine::Image> image, engine::Ref<engine::GameObject> adsIcon) {
    img_ = image;
    iconAds_ = adsIcon;
  }
  bool IsAds() const { return isAds_; }

  void visitRefs(engine::RefVisitor& v) override {
    v(img_);
    v(iconAds_);
    v(layout_);
  }

 private:
  // Stores the choice and fades to "GamePlay", once per visit of the menu: a second tap's action
  // (a double tap) finds the choice made and does nothing.
  bool Choose();

  engine::Ref<engine::Image> img_;
  engine::Ref<engine::GameObject> iconAds_;  // the lock mark
  bool isAds_ = false;                       // copied at set-up; not read afterwards
  engine::Ref<engine::LayoutElement> layout_;
  static inline int choiceSceneHandle_ = 0;  // the menu's scene load in which a drink was chosen
};
