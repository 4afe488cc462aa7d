// One cell of the reward popup: an icon or an animated picture, the amount, a pop-in and a slowly
// turning aura behind it. The animated picture is a pooled clone of the catalogue's template, given
// back to the pool at the next fill, so reopening the popup reuses it.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cstdint>

class RewardElement : public engine::Behaviour<RewardElement> {
 public:
  bool smallRewardElement = false;  // set by each Init: the popup reuses a cell only for a show of its kind
  engine::Ref<engine::RectTransform> animParent;  // holds the animated picture
  engine::Ref<engine::Image> branchIcon;          // no code uses it
  engine::Ref<engine::Image> iconImg;             // hidden at each fill
  engine::Ref<engine::Text> valueTxt;             // the amount; pulsed by the count-up
  engine::Ref<engine::GameObject> rotateObj;      // turned on when the pop-in ends; nothing turns it off
  engine::Ref<engine::RectTransform> aura;        // turned every frame
  int32_t value = 0;

  // Turns the aura by 30 degrees a second of game time.
  void update() override;
  // Fills the cell: an animation shows instead of the icon, never both; the amount ("" for 0);
  // isAnim pops the cell in, otherwise it shows at full size at once.
  virtual void Init(engine::SpritePtr iconSpr, int32_t value, engine::GameObject* rewardAnim, bool isAnim);
  // Hides the icon, the amount and the cell; the id is not used.
  void Init(int32_t playerId);
  // Counts the amount text up to twice the value (the value itself stays).
  void MakeX2();
  engine::Routine DoX2();

  void visitRefs(engine::RefVisitor& v) override {
    v(animParent);
    v(branchIcon);
    v(iconImg);
    v(valueTxt);
    v(rotateObj);
    v(aura);
  }
};
