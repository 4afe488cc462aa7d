// A button of the straw list: shows a straw's picture and, for a locked straw, the ad marker. A
// tap puts the straw in the cup behind an interstitial, locked or not: the button has no lock
// state of its own. Nothing makes straw buttons in this game.
#pragma once

#include "engine/scene/component.h"
#include "game/ItemRecords.h"
#include "game/TemplateRef.h"

namespace engine {
class Image;
}

class ElementStraw : public engine::Behaviour<ElementStraw> {
 public:
  void InitStraw(const Straw& straw);

  // The button's tap, bound by its template.
  void Select();
  void ApplySelection();
  // Replaces the scene's straw with a copy of this button's straw under `parent`.
  void Spawn(engine::GameObject* parent);

  // The button's parts, set by its template.
  void SetParts(engine::Ref<engine::Image> image, engine::Ref<engine::GameObject> adsIcon) {
    imgStraw_ = image;
    iconAds_ = adsIcon;
  }
  const TemplateRef& StrawTemplate() const { return straw_; }

  void visitRefs(engine::RefVisitor& v) override {
    v(imgStraw_);
    v(iconAds_);
  }

 private:
  engine::Ref<engine::Image> imgStraw_;
  engine::Ref<engine::GameObject> iconAds_;
  TemplateRef straw_;
};
