// Mixes the colours of two touching drops: at contact start each drop sets both its own colour and
// the other drop's to the mean of the two (alpha 0), so the order in which the two drops handle the
// contact changes the outcome. Colours live in "_Drop_Color" of each drop's own material copy.
#pragma once

#include "engine/math/math.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

class DropColorMixer : public engine::Behaviour<DropColorMixer> {
 public:
  // Below this squared distance (as RGBA vectors) two colours count as the same.
  static constexpr float kSameColorDistanceSquared = 9.99999944e-11f;

  // The mixer on that object, found by the object's slot without searching its components; null
  // when the object carries none (or has not woken yet).
  static DropColorMixer* OfObject(const engine::GameObject& object);

  // Cached for the contact path; registers the drop so other drops find it without a search.
  void awake() override;
  // Reads the colour, which gives the drop its own material copy.
  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onDestroy() override;
  void visitRefs(engine::RefVisitor& v) override { v(renderer_); }

 private:
  engine::Color dropColor_;  // the drop's colour as this component last set or read it

 public:
  bool mixColors = true;

 private:
  engine::Ref<engine::SpriteRenderer> renderer_;  // own renderer, taken at awake
};
