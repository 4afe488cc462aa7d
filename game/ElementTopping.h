// A button of the gameplay scene's topping list: shows a topping's picture and, for a locked
// topping, the ad marker. A tap drops the topping at a random spot round the topping spawner behind
// an interstitial, or for a locked topping behind a rewarded video that also unlocks it for the run.
#pragma once

#include "engine/scene/component.h"
#include "game/ItemRecords.h"
#include "game/TemplateRef.h"

#include <string>

namespace engine {
class Image;
}

class ElementTopping : public engine::Behaviour<ElementTopping> {
 public:
  // Takes the topping's picture, lock flag and template; name = the template's name, the key of
  // GameManager::GetTopping.
  void InitTopping(const Topping& topping);

  // The button's tap, bound by its template.
  void SelectTopping();
  void ApplySelection();
  void UnlockAndApply();
  void ShowNoVideoText();
  // A copy of the topping under the topping spawner, within 1 unit of it each way and turned at
  // random. The template keeps the last placement.
  void Spawn();

  // The button's parts, set by its template.
  void SetParts(engine::Ref<engine::Image> image, engine::Ref<engine::GameObject> adsIcon) {
    imgTopping_ = image;
    iconAds_ = adsIcon;
  }
  const std::string& Name() const { return name_; }
  bool IsAds() const { return isAds_; }
  const TemplateRef& ToppingTemplate() const { return toping_; }

  void visitRefs(engine::RefVisitor& v) override {
    v(imgTopping_);
    v(iconAds_);
  }

 private:
  engine::Ref<engine::Image> imgTopping_;
  engine::Ref<engine::GameObject> iconAds_;
  std::string name_;
  bool isAds_ = false;
  TemplateRef toping_;  // the topping to place
};
