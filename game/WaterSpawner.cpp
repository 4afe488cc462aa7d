/*
 * Runs a pipe from a single flag: StartSpawning raises it, update() sways the pipe and times the
 * ticks, and SpawnTick copies the drop template until the budget is spent. Release, a spent budget
 * and a missing template all end in StopSpawning, which rewinds the counters through Initialize.
 * Settings reach the drops through the template, so they have to be written before the copies are
 * made.
 */
#include "game/WaterSpawner.h"

#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "game/DropDestroyer.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"

#include <cmath>
#include <string>

namespace {

// The game manager's sound manager, or null while there is none (tests, a scene started bare).
MusicManager* Music() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->musicManager.get() : nullptr;
}

// False from each spawn tick, true again once the pour stops; without a gameplay controller
// nothing happens.
void SetRaiseUp(bool raiseUp) {
  if (GamePlayControl* control = GamePlayControl::instance.get()) control->raiseUp = raiseUp;
}

}  // namespace

void WaterSpawner::StartSpawning() {
  // The parent is kept between pours, so a second pour adds to the same object until Reset lets go
  // of it.
  if (!DropsParent_) DropsParent_ = &engine::Engine::current().createObject("Drops");
  isSpawning_ = true;
}

void WaterSpawner::StopSpawning() {
  if (MusicManager* music = Music()) music->StopSoundLoop(music->waterpour, MusicManager::SourceAudio::Water);
  isSpawning_ = false;
  SetRaiseUp(true);
  Initialize();
}

void WaterSpawner::Reset() {
  // Pouring has to end first, or the next tick would make a new "Drops" object and go on filling
  // it.
  StopSpawning();
  if (engine::GameObject* drops = DropsParent_.get()) engine::destroy(*drops);
  DropsParent_ = nullptr;
}

void WaterSpawner::Initialize() {
  totalShakeTime_ = 0;
  spawnedDrops_ = 0;
  timeTotal_ = 0;
  // Calling this in the middle of a pour ends it but leaves the sound loop playing; StopSpawning
  // is the full stop.
  isSpawning_ = false;
  if (engine::GameObject* quad = renderQuad.get())
    if (auto* renderer = quad->getComponent<engine::SpriteRenderer>())
      renderer->material()->setFloat(engine::kOpacityProperty, opacity);

  // The template itself is edited, so pipes that share one overwrite each other's settings and the
  // last to initialise wins.
  engine::GameObject* drop = waterDropPrefab.get();
  if (!drop) {
    engine::log::error("Pipe '{}' has no drop template; give it one in the scene", name());
    return;
  }
  if (auto* body = drop->getComponent<engine::Rigidbody>()) {
    body->setDrag(dropDrag);
    body->setAngularDrag(dropDrag);
    body->setGravityScale(dropGravityScale);
    if (body->sharedMaterial) {
      body->sharedMaterial->setFriction(dropFriction);
      body->sharedMaterial->setBounciness(dropBounciness);
    }
  }
  if (auto* destroyer = drop->getComponent<DropDestroyer>()) {
    destroyer->destroyAfterSeconds = destroyAfterSeconds;
    destroyer->minX = BoundMinX;
    destroyer->maxX = BoundMaxX;
    destroyer->minY = BoundMinY;
    destroyer->maxY = BoundMaxY;
    destroyer->destroyOutsideBound = destroyOutsideBound;
  }
}

void WaterSpawner::start() {
  // update() adds the sway to this rest position, not to the current one, so offsets do not pile
  // up from frame to frame.
  const engine::Vec3 position = transform().position();
  x_ = tempX_ = position.x;
  y_ = tempY_ = position.y;
  Initialize();
}

void WaterSpawner::update() {
  if (!isSpawning_) return;
  if (shakingX || shakingY) {
    totalShakeTime_ += engine::Time::deltaTime() * shakingSpeed;
    // The absolute value keeps the sway on one side of rest. With range 4 and speed 5, after 0.3 s
    // the phase is 1.5 and the offset about 3.99.
    const float sway = shakingRange * std::abs(std::sin(totalShakeTime_));
    tempX_ = shakingX ? x_ + sway : x_;
    tempY_ = shakingY ? y_ + sway : y_;
    transform().setPosition({tempX_, tempY_, transform().position().z});
  }
  // At 15 ms the threshold is 0.015 s. With frames of 0.01 s the total goes to 0.01, then 0.02,
  // and the third frame spawns. Time beyond the threshold is dropped, and a frame gives at most
  // one tick.
  if (timeTotal_ < timeBetweenSpawning / 1000) {
    timeTotal_ += engine::Time::deltaTime();
  } else {
    SpawnTick();
    timeTotal_ = 0;
  }
}

void WaterSpawner::SpawnTick() {
  // Tested before a batch, not before each drop: 999 still lets three more out, and the next tick
  // stops at 1002.
  if (spawnedDrops_ >= dropsCount) {
    StopSpawning();
    return;
  }
  if (MusicManager* music = Music()) music->PlayLoopSound(music->waterpour, MusicManager::SourceAudio::Water);
  SetRaiseUp(false);

  const engine::GameObject* drop = waterDropPrefab.get();
  if (!drop) {
    engine::log::error("Pipe '{}' has no drop template to pour; give it one in the scene", name());
    StopSpawning();
    return;
  }
  // Something else may have removed the drops while this pipe poured.
  if (!DropsParent_) DropsParent_ = &engine::Engine::current().createObject("Drops");
  engine::Engine& engine = engine::Engine::current();
  const engine::Vec3 pipe = transform().position();
  for (int i = 0; i < kDropsPerTick; ++i) {
    const engine::Vec3 position{pipe.x + engine::Random::range(-randomSpawnRange, randomSpawnRange),
                                pipe.y + engine::Random::range(-randomSpawnRange, randomSpawnRange), 0};
    engine::GameObject* copy = nullptr;
    {
      // The copy wakes (and its collider is built) once it has its material, name and size.
      engine::ActivationBatch batch(engine);
      copy = &engine.instantiate(*drop, position, 0, DropsParent_.get());
      if (auto* renderer = copy->getComponent<engine::SpriteRenderer>()) renderer->setSharedMaterial(dropMaterial);
      // Numbering restarts with every pour, so names can repeat under one parent.
      copy->setName("Drop " + std::to_string(spawnedDrops_ + 1));
      const float size = engine::Random::range(minDropSize, maxDropSize);
      copy->transform().setLocalScale({size, size, size});
    }
    // The impulse is direction times power: (0, -1) at 6 gives (0, -6). The default direction (0,
    // 0) gives no push even with useForce on.
    if (useForce)
      if (auto* body = copy->getComponent<engine::Rigidbody>())
        body->addImpulse(engine::Vec2{forceDirectionX, forceDirectionY} * forcePower);
    ++spawnedDrops_;
  }
}

void WaterSpawner::onDestroy() {
  // An idle pipe leaves the sound loop alone. A pouring one only silences it, without touching the
  // drop template or the gameplay controller as StopSpawning would.
  if (!isSpawning_) return;
  isSpawning_ = false;
  if (MusicManager* music = Music()) music->StopSoundLoop(music->waterpour, MusicManager::SourceAudio::Water);
}
