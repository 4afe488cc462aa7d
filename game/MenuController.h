// The menu of the "Home" scene: the Play, Buffet and Drink buttons set the play mode and open the
// choice popup, whose pages of nine thumbnails are built from the game manager's drinks; the
// settings button opens the settings popup.
#pragma once

#include "engine/scene/component.h"

class ElementObject;
class Page;
class Setting;

namespace engine {
class Button;
}

class MenuController : public engine::Behaviour<MenuController> {
 public:
  static constexpr int elementPerPages = 9;
  static constexpr int kElementsPerRow = 3;

  // The number of drinks of the game manager.
  int elementCount() const;
  // Pages of nine under the page holder, rows of three; the last page holds the remainder.
  void InitChoicePopUp();

  // The scene's parts, set by its recipe.
  struct Parts {
    engine::Ref<engine::Button> playBtn, buffetBtn, drinkBtn, settingBtn, noAdsBtn, backBtn;
    engine::Ref<Page> pagePrefab;
    engine::Ref<ElementObject> elementPrefab;
    engine::Ref<engine::GameObject> pageHolder;
    engine::Ref<engine::GameObject> choicePopUp;
    engine::Ref<Setting> setting;
  };
  void SetParts(const Parts& parts) { parts_ = parts; }
  const Parts& GetParts() const { return parts_; }

  void start() override;
  void visitRefs(engine::RefVisitor& v) override {
    for (auto* button :
         {&parts_.playBtn, &parts_.buffetBtn, &parts_.drinkBtn, &parts_.settingBtn, &parts_.noAdsBtn, &parts_.backBtn})
      v(*button);
    v(parts_.pagePrefab);
    v(parts_.elementPrefab);
    v(parts_.pageHolder);
    v(parts_.choicePopUp);
    v(parts_.setting);
  }

 private:
  void ShowChoice(bool shown);
  Parts parts_;
};
