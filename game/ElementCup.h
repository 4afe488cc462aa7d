// A button of the gameplay scene's cup list: shows a cup's picture and, for a locked cup, the ad
// marker, and knows which cup template it places.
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
  engine::Ref<engine::Image> imgCup_;      // the cup's thumbnail
  engine::Ref<engine::GameObject> iconAds_;  // the ad marker of a locked cup
  std::string name_;
  bool isAds_ = false;
  TemplateRef cup_;  // the cup to place
};
