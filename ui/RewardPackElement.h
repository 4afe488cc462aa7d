// A stand-alone reward cell for pack screens. Unlike RewardElement it shows the icon also when an
// animation is given, and it centres the animated picture in its holder at scale 1.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cstdint>

class RewardPackElement : public engine::Behaviour<RewardPackElement> {
 public:
  engine::Ref<engine::RectTransform> animParent;  // holds the animated picture
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> valueTxt;
  engine::Ref<engine::GameObject> rotateObj;  // turned on when the pop-in ends
  engine::Ref<engine::RectTransform> aura;    // turned every frame
  int32_t value = 0;

  // Turns the aura by 30 degrees a second of game time.
  void update() override;
  // The icon when given, and the animation when given (it must carry a RectTransform to be
  // centred); the amount ("" for 0); the pop-in as RewardElement's.
  void Init(engine::SpritePtr iconSpr, int32_t value, engine::GameObject* rewardAnim, bool isAnim);
  // Hides the icon, the amount and the cell; the id is not used.
  void Init(int32_t playerId);
  void MakeX2();
  engine::Routine DoX2();

  void visitRefs(engine::RefVisitor& v) override {
    v(animParent);
    v(iconImg);
    v(valueTxt);
    v(rotateObj);
    v(aura);
  }
};
