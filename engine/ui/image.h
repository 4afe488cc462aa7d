// A sprite (or a plain colour when it has none) over the object's rect: stretched, nine-sliced, or
// partly filled for progress bars and radial timers.
#pragma once

#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// Simple and Sliced both stretch the sprite; the painter nine-slices any sprite that has borders.
enum class ImageType { Simple, Sliced, Filled };

class Image : public Behaviour<Image, Graphic> {
 public:
  SpritePtr sprite;  // shared; none draws the colour alone
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see FillSpec
  bool fillClockwise = true;
  // Simple and Filled: the sprite keeps its width to height ratio, centred in the rect.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

  void draw(Painter& painter, const GraphicDraw& where) const override;

 private:
  float fillAmount_ = 1;  // 0..1
};

}  // namespace engine
