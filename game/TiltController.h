// Tilt physics of every drop and topping: the phone's tilt sets the global 2D gravity and the
// scene's Tilting flag, objects that stay off screen after their first three seconds are removed
// (a topping eaten while tilted plays the eating sound), a candy slows and sinks when it enters
// settled liquid, and an ice cube slows, settles and then floats on a force that follows the tilt.
//
// The tilt (gravity, Tilting) is worked out once per physics step, from the accelerometer reading
// of that moment, by the first controller to run in the step; every other controller reuses it.
// So a drop that has just appeared cannot flip the gravity back to upright for a step.
#pragma once

#include "engine/math/math.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "game/CheckSinkIn.h"
#include "game/ToppingType.h"

class TiltController : public engine::Behaviour<TiltController> {
 public:
  // The tilt of one physics step, shared by every controller.
  struct Tilt {
    engine::Vec3 acceleration;  // normalised reading in units of g; zero below a length of 1e-5 (free fall)
    bool tilted = false;
    engine::Vec2 gravity{0, -20};  // world units per second squared
  };
  // The tilt for an accelerometer reading.
  static Tilt TiltFor(engine::Vec3 reading);
  // The tilt of the current physics step: worked out (and gravity and Tilting written) on the first
  // call in a step, returned as it is on every later call in that step.
  static const Tilt& CurrentTilt();

  // The floating force on a risen ice cube for a normalised reading and force scale.
  static engine::Vec2 FloatForce(engine::Vec3 acceleration, float forceStrength);

  void SetCheckSinkIn(engine::Ref<::CheckSinkIn> trigger) { checkSinkIn_ = trigger; }
  // Whether the ice cube's trigger child touches liquid. The transform is not used.
  bool CheckSinkIn(engine::Transform& transform) const;

  bool IsSinkIn() const { return isSinkIn_; }
  bool IsRising() const { return isRising_; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onDestroy() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(rigidbody_);
    v(renderer_);
    v(checkSinkIn_);
  }

 private:
  engine::Ref<engine::Rigidbody> rigidbody_;      // own body, taken at awake
  engine::Ref<engine::SpriteRenderer> renderer_;  // own renderer, taken at awake
  engine::Vec3 acceleration_;                // the normalised reading of the last physics step; zero before the first
  float countDown_ = 3;                      // seconds of physics time before the off-screen rule applies
  bool isSinkIn_ = false;                    // the topping has entered the liquid
  bool isRising_ = false;                    // the ice cube floats (forces apply)
  static constexpr float MoveSpeed = 50;     // no use
  static constexpr float Deceleration = 10;  // no use
  static constexpr float GravityScale = 20;  // magnitude of the gravity the tilt sets
  static constexpr float SinkVelocityReductionCandy = 0.2f;
  static constexpr float SinkVelocityReductionIce = 0.35f;

 public:
  ::ToppingType ToppingType = ::ToppingType::Water;  // set by the template
  float ForceStrength = -15;                         // scale of the floating force; the ice templates may set another

 private:
  engine::Ref<::CheckSinkIn> checkSinkIn_;  // the ice cube's trigger child, set by the template

  // Speeds in world units per second; the gravity scale a sunk topping takes.
  static constexpr float kCandySinkGravityScale = 0.5f;
  static constexpr float kIceSinkGravityScale = 0.7f;
  static constexpr float kCandySoundSpeed = 1;
  static constexpr float kIceCupSoundSpeed = 2.5f;
  static constexpr float kIceSettleVelocityFactor = 0.2f;
  static constexpr float kIceSettleSeconds = 0.6f;  // game time
  static constexpr float kIceRisingDrag = 3;
  static constexpr float kSettleTagSeconds = 1.5f;  // game time before a drop counts as settled liquid

  // The sink test: whether a settled drop lies at the object's position; a candy also pushes the drop.
  bool SinkTest();
  void CandyStep();
  void IceStep();
  engine::Routine TagAsWaterLater();
  engine::Routine IceSettle();
};
