/*
 * Drives each drop and topping from one tilt shared by all controllers. In a physics step
 * fixedUpdate first fetches that tilt, which may refresh the global gravity, then applies the
 * off-screen rule and last the step of its topping type. SinkTest links the types: drops tagged as
 * water by TagAsWaterLater are what candy and ice sink into. Ice goes on through IceSettle, which
 * ends by letting IceStep apply the floating force.
 */
#include "game/TiltController.h"

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "game/CheckWaterLevel.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"

#include <cmath>

namespace {

// The tilt of the last physics step that asked for it. fixedTime identifies the step within one
// engine; the entry is dropped whenever no controller is alive (between engines, for one), so a new
// engine's first step never reuses an old engine's tilt.
struct SharedTilt {
  bool valid = false;
  double fixedTime = 0;
  TiltController::Tilt tilt;
};
SharedTilt& Shared() {
  static SharedTilt shared;
  return shared;
}
// Counts controllers between awake and onDestroy; the one that raises it from 0 discards the
// stored tilt.
int& LiveControllers() {
  static int count = 0;
  return count;
}

MusicManager* Music() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->musicManager.get() : nullptr;
}

bool SceneTilting() {
  const GamePlayControl* control = GamePlayControl::instance.get();
  return control && control->Tilting;
}

constexpr std::string_view kWater = ToppingTypeName(ToppingType::Water);

}  // namespace

TiltController::Tilt TiltController::TiltFor(engine::Vec3 reading) {
  Tilt result;
  const float length = reading.length();
  // A reading too short to normalise leaves the vector zero, which passes none of the tilt tests
  // and gives plain downward gravity.
  if (length > 1e-5f) result.acceleration = {reading.x / length, reading.y / length, reading.z / length};
  const float ax = result.acceleration.x, ay = result.acceleration.y, az = std::abs(result.acceleration.z);
  // The last test accepts a smaller sideways lean once y is positive: (0.25, 0.05, 0.97) counts as
  // tilted through it alone.
  result.tilted = ay > 0.1f || std::abs(ax) > 0.3f || az > 0.99f || (ay > 0 && std::abs(ax) > 0.2f);
  if (result.tilted) {
    // Upside down, (0, 1, 0) gives gravity (0, 13.3); leaning, (0.6, -0.8, 0) gives (12, -10.7).
    // Beyond 0.9 sideways y is a flat 3 that is not scaled, so (1, 0, 0) gives (20, 3).
    const float y = std::abs(ax) > 0.9f ? 3.f : (ay + az) / 1.5f * GravityScale;
    result.gravity = {ax * GravityScale, y};
  } else {
    result.gravity = {0, -GravityScale};
  }
  return result;
}

// The reference points into the shared entry, which a later step overwrites; copy what must last,
// as fixedUpdate does with the acceleration.
const TiltController::Tilt& TiltController::CurrentTilt() {
  SharedTilt& shared = Shared();
  const double step = engine::Engine::current().time().fixedTime;
  if (!shared.valid || shared.fixedTime != step) {
    shared.valid = true;
    shared.fixedTime = step;
    shared.tilt = TiltFor(engine::Input::acceleration());
    engine::Physics2D::setGravity(shared.tilt.gravity);
    if (GamePlayControl* control = GamePlayControl::instance.get()) control->Tilting = shared.tilt.tilted;
  }
  return shared.tilt;
}

// At strength 10 an upright phone gives (0, 10) and an upside-down one (0, -6.7); a negative
// strength turns both round. Unless y is above 0 the force stays vertical, even for a sideways
// lean that TiltFor calls tilted.
engine::Vec2 TiltController::FloatForce(engine::Vec3 acceleration, float forceStrength) {
  const float ax = acceleration.x, ay = acceleration.y, az = std::abs(acceleration.z);
  if (ay > 0 && (ay > 0.1f || std::abs(ax) > 0.2f || az > 0.99f)) {
    const float b = std::abs(ax) > 0.9f ? 3.f : (ay + az) / 1.5f;
    return {ax * -forceStrength, b * -forceStrength};
  }
  return engine::Vec2{0, -1} * -forceStrength;
}

// False without a trigger. The leading :: is needed because this method hides the type of the same
// name.
bool TiltController::CheckSinkIn(engine::Transform&) const {
  const ::CheckSinkIn* trigger = checkSinkIn_.get();
  return trigger && trigger->sinkIn;
}

void TiltController::awake() {
  if (LiveControllers()++ == 0) Shared().valid = false;
  rigidbody_ = getComponent<engine::Rigidbody>();
  renderer_ = getComponent<engine::SpriteRenderer>();
}

void TiltController::onDestroy() { --LiveControllers(); }

void TiltController::start() {
  if (engine::Rigidbody* body = rigidbody_.get()) body->setBodyType(engine::BodyType::Dynamic);
  if (ToppingType != ::ToppingType::Water) return;
  const GamePlayControl* control = GamePlayControl::instance.get();
  const CheckWaterLevel* level = control ? control->checkWaterLevel.get() : nullptr;
  // A missing control or level counts as not full, so the drop still gets its tag.
  if (!level || !level->WaterLevelEnough()) startRoutine(TagAsWaterLater());
}

// Until the tag is set, SinkTest can find a drop by its layer but does not report it as liquid.
engine::Routine TiltController::TagAsWaterLater() {
  co_await engine::waitSeconds(kSettleTagSeconds);
  gameObject().setTag(std::string(kWater));
}

void TiltController::fixedUpdate() {
  if (countDown_ > 0) countDown_ -= engine::Time::fixedDeltaTime();

  const Tilt& tilt = CurrentTilt();
  acceleration_ = tilt.acceleration;
  engine::Rigidbody* body = rigidbody_.get();
  // Undoes the lighter gravity of a sunk topping. isSinkIn_ stays set, so the lighter scale does
  // not return when the phone is upright again.
  if (tilt.tilted && body && body->gravityScale() != 1) body->setGravityScale(1);

  if (countDown_ <= 0 && !gameObject().isDestroying()) {
    const engine::SpriteRenderer* renderer = renderer_.get();
    // Removal needs no tilt, only the sound does; an object without a renderer is not removed
    // here.
    if (renderer && !renderer->isVisible()) {
      if (ToppingType != ::ToppingType::Water && SceneTilting())
        if (MusicManager* music = Music()) music->PlaySingle(music->eating, MusicManager::SourceAudio::Eating);
      engine::destroy(gameObject());
    }
  }

  switch (ToppingType) {
    case ::ToppingType::Candy: CandyStep(); break;
    case ::ToppingType::Ice: IceStep(); break;
    case ::ToppingType::Water: break;
  }
}

bool TiltController::SinkTest() {
  const engine::Vec2 position = transform().position().xy();
  engine::Collider* found =
      engine::Physics2D::overlapPoint(position, engine::Layers::mask(engine::Layers::nameToLayer(kWater)));
  if (!found) return false;
  // The push comes before the tag check, so a candy also shoves drops that have not settled, again
  // on each step until it sinks. A candy moving at (0, -4) gives an impulse of (0, -8).
  if (ToppingType == ::ToppingType::Candy)
    if (engine::Rigidbody* other = found->attachedRigidbody())
      if (const engine::Rigidbody* own = rigidbody_.get()) other->addImpulse(own->velocity() * 2);
  return found->compareTag(kWater);
}

void TiltController::CandyStep() {
  if (isSinkIn_ || !SinkTest()) return;
  isSinkIn_ = true;
  engine::Rigidbody* body = rigidbody_.get();
  if (!body) return;
  const engine::Vec2 velocity = body->velocity() * SinkVelocityReductionCandy;
  body->setVelocity(velocity);
  body->setGravityScale(kCandySinkGravityScale);
  // Compares the speed already cut to a fifth, so the candy must enter faster than 5: 6 becomes
  // 1.2 and sounds, 4 becomes 0.8 and stays silent.
  if (velocity.length() > kCandySoundSpeed)
    if (MusicManager* music = Music()) music->PlayOneShot(music->toppingdrop, MusicManager::SourceAudio::Effect);
}

void TiltController::IceStep() {
  engine::Rigidbody* body = rigidbody_.get();
  if (!isSinkIn_ && SinkTest()) {
    isSinkIn_ = true;
    if (body) {
      body->setVelocity(body->velocity() * SinkVelocityReductionIce);
      body->setGravityScale(kIceSinkGravityScale);
    }
    if (MusicManager* music = Music()) music->PlayOneShot(music->icedrop, MusicManager::SourceAudio::Effect);
    startRoutine(IceSettle());
  } else if (isRising_ && CheckSinkIn(transform())) {
    if (body) body->addForce(FloatForce(acceleration_, ForceStrength));
  }
}

engine::Routine TiltController::IceSettle() {
  // A second cut on top of the one in IceStep: an entry speed of 10 becomes 3.5 and then 0.7.
  if (engine::Rigidbody* body = rigidbody_.get()) body->setVelocity(body->velocity() * kIceSettleVelocityFactor);
  co_await engine::waitSeconds(kIceSettleSeconds);
  // Fetched again because the body may have gone during the wait.
  if (engine::Rigidbody* body = rigidbody_.get()) {
    body->setVelocity({});
    body->setDrag(kIceRisingDrag);
  }
  isSinkIn_ = true;
  // IceStep adds no floating force before this is set, so the cube settles first.
  isRising_ = true;
}

void TiltController::onCollisionEnter(const engine::Collision& collision) {
  if (ToppingType != ::ToppingType::Ice || !collision.collider) return;
  // The tag is looked for on the parent of the collider hit, so a collider directly on a tagged
  // object does not count.
  const engine::GameObject* parent = collision.collider->transform().parent();
  if (!parent || !parent->compareTag("Cup")) return;
  const engine::Rigidbody* body = rigidbody_.get();
  if (body && body->velocity().length() > kIceCupSoundSpeed)
    if (MusicManager* music = Music()) music->PlaySingle(music->dropToCup, MusicManager::SourceAudio::Effect);
}
