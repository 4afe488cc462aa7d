// One pipe of the gameplay scene: while the player holds its pour control it pours copies of the
// drop template, three per spawn tick, under its "Drops" object, with the pouring loop sound, until
// the pour's budget is used up. It also writes the pour's physics and lifetime settings into the
// drop template, so every later drop takes them.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <cstdint>

class WaterSpawner : public engine::Behaviour<WaterSpawner> {
 public:
  static constexpr int kDropsPerTick = 3;

  // Makes the "Drops" object when it is missing, then pours.
  void StartSpawning();
  // Stops the pouring loop sound, marks the pour over on the gameplay controller and restarts the budget.
  void StopSpawning();
  // StopSpawning, then removes the "Drops" object with every drop; the reference goes at once, so
  // a pour started right after makes a fresh object.
  void Reset();
  // Restarts the budget and the sway and writes the pour's settings into the drop template and the
  // render quad. The pipe stays where it is.
  void Initialize();

  bool IsSpawning() const { return isSpawning_; }
  int32_t SpawnedDrops() const { return spawnedDrops_; }
  // The parent of this pipe's drops; empty until a pour makes it, and again after Reset.
  engine::Ref<engine::GameObject> DropsParent() const { return DropsParent_; }

  void start() override;
  void update() override;
  // Leaving the scene with a pour control held must not leave the pouring loop running.
  void onDestroy() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(DropsParent_);
    v(waterDropPrefab);
    v(renderQuad);
  }

 private:
  engine::Ref<engine::GameObject> DropsParent_;  // "Drops": parent of every drop of this pipe

 public:
  engine::Ref<engine::GameObject> waterDropPrefab;  // the drop template, set by the scene
  engine::Ref<engine::GameObject> renderQuad;       // the liquid's render quad; its renderer's material has "_Opacity"
  engine::MaterialPtr dropMaterial;  // given to each new drop; set by the scene, then replaced by the set-up
  float opacity = 1;                 // written to "_Opacity"
  int32_t dropsCount = 1000;         // drop budget of one pour (tested once a tick, so a pour gives 1002)

 private:
  int32_t spawnedDrops_ = 0;  // since the last Initialize

 public:
  float dropDrag = 0;  // linear and angular drag of the drop body
  float dropGravityScale = 1;
  float dropFriction = 0;          // of the drop's shared physics material
  float dropBounciness = 0.2f;     // of the drop's shared physics material
  float minDropSize = 1.5f;        // uniform scale
  float maxDropSize = 2.5f;        // uniform scale
  float destroyAfterSeconds = -1;  // lifetime of a drop in seconds of game time; -1: unlimited
  bool destroyOutsideBound = false;
  float BoundMinX = 0;  // world units
  float BoundMaxX = 0;
  float BoundMinY = 0;
  float BoundMaxY = 0;
  float timeBetweenSpawning = 15;  // milliseconds of game time between spawn ticks
  float randomSpawnRange = 0.1f;   // world units: largest random offset of a drop on each axis
  bool shakingX = false;           // the pipe sways along x
  bool shakingY = false;           // the pipe sways along y
  float shakingRange = 4;          // world units
  float shakingSpeed = 5;          // radians of the sine per second

 private:
  float totalShakeTime_ = 0;  // phase of the sway, radians

 public:
  bool useForce = false;  // give each new drop an impulse
  float forcePower = 6;
  float forceDirectionX = 0;
  float forceDirectionY = 0;

 private:
  float x_ = 0;  // rest position, world units, taken before the first frame
  float y_ = 0;
  float tempX_ = 0;  // current swayed position
  float tempY_ = 0;
  bool isSpawning_ = false;
  float timeTotal_ = 0;  // seconds of game time towards the next spawn tick

  void SpawnTick();
};
