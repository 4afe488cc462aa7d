// A button of the gameplay scene's cup list: shows a cup's picture and, for a locked cup, the ad
// marker. A tap swaps the cup (clearing the scene first) behind an interstitial, or for a locked
// cup behind a rewarded video that also unlocks it for the rest of the run.
#pragma once

#include "engine/scene/component.h"
#include "game/ItemRecords.h"
#include "game/TemplateRef.h"

#include <string>

namespace engine {
class Image;
}

class ElementCup : public engine::Behaviour<ElementCup> {
 public:
  // Takes the cup's picture, lock flag and template; name = the template's name, the key of
  // GameManager::GetCup.
  void InitTopping(const Cup& cup);

  // The button's tap, bound by its template.
  void Select();
  // What the ads manager runs: the swap, the swap and the unlock, or the no-video text.
  void ApplySelection();
  void UnlockAndApply();
  void ShowNoVideoText();
  // Replaces the scene's cup with a copy of this button's cup.
  void Spawn();

  // The button's parts, set by its template.
  void SetParts(engine::Ref<engine::Image> image, engine::Ref<engine::GameObject> adsIcon) {
    imgCup_ = image;
    iconAds_ = adsIcon;
  }
  const std::string& Name() const { return name_; }
  bool IsAds() const { return isAds_; }
  const TemplateRef& CupTemplate() const { return cup_; }

  void visitRefs(engine::RefVisitor& v) override {
    v(imgCup_);
    v(iconAds_);
  }

 private:
  engine::Ref<engine::Image> imgCup_;        // the cup's thumbnail
  engine::Ref<engine::GameObject> iconAds_;  // the ad marker of a locked cup
  std::string name_;
  bool isAds_ = false;
  TemplateRef cup_;  // the cup to place
};
