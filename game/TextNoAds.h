// The short text that says no video is available: it rises and fades over a second, then goes.
// Its wording and look are its template's (GameManager::noAdsTextPref).
#pragma once

#include "engine/scene/component.h"

class TextNoAds : public engine::Behaviour<TextNoAds> {
 public:
  static constexpr float kSeconds = 1;
  // How far it rises: two world units of the gameplay view, in canvas units (the view is 10 units
  // high on the 1920-unit canvas), so it visibly floats up.
  static constexpr float kRise = 2 * 192;

  // A copy of the game manager's template centred on `parent` (a thumbnail, or a canvas for the
  // middle of the screen), moved sideways as far as it takes to show whole in the scroll view or
  // canvas it is in; null without a manager or template.
  static engine::GameObject* SpawnIn(engine::GameObject& parent);

  void start() override;
};
