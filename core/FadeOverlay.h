// The shared full-screen fade overlay of scene changes: opaque before each change,
// clear after each load. It never catches input. It keeps its colour and alpha; drawing it over the
// whole screen, on top of everything, is the UI's job.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

class FadeOverlay : public engine::Behaviour<FadeOverlay> {
 public:
  engine::Color color = engine::Color::clear();  // black; alpha 0 is clear, 1 opaque

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = engine::clamp01(alpha); }
};
