// The hub's fly effects: bursts of item icons that fly to a point, and labels that rise and fade
// (the purchase layer's and the rate popup's hints). It keeps a pool of MoneyEffect objects under
// parentPool and hands out one that finished its last chain before it makes another. Every tween
// and pause counts real time, so effects run while game time is stopped. Spawn points are world
// points, shown where the main camera sees them. Main thread only.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transient.h"
#include "game/TemplateRef.h"
#include "ui/GiftDatabase.h"
#include "ui/MoneyEffect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MoneyEffectController : public engine::Behaviour<MoneyEffectController> {
 public:
  using Action = std::function<void()>;

  // Set by InitState; nothing reads them.
  engine::Vec3 posDestination_Enegry, posDestination_Coin, posDestination_Gem;
  // Set by the scene. The template's root carries the MoneyEffect; it is stored inactive. Without
  // one every spawn does nothing.
  TemplateRef moneyEffectPrefab;
  // Where effects are made: a UI object on a canvas over the whole screen.
  engine::Ref<engine::GameObject> parentPool;

  void InitState(engine::Vec3 energy, engine::Vec3 coin, engine::Vec3 gem);
  // value icons pop up around posSpawn, 0.04 s of real time apart, and fly to posCome; each runs
  // actionCome on arrival.
  void SpawnEffect_GoDestination(engine::Vec3 posSpawn, Item itemType, int32_t value, Action actionCome,
                                 engine::Vec3 posCome, bool isFollowObject, engine::GameObject* objectFollow);
  // The same with NumSpawn icons, of which only the first runs actionCome; value is not used.
  void SpawnEffect_GoDestination2(engine::Vec3 posSpawn, Item itemType, int32_t value, Action actionCome,
                                  engine::Vec3 posCome, bool isFollowObject, engine::GameObject* objectFollow,
                                  int32_t NumSpawn);
  // An item icon with an amount rising from posSpawn: the short style with isSpawnItemPlayer, else
  // the long one. A text that is not a whole number shows as it is.
  void SpawnEffect_FlyUp(engine::Vec3 posSpawn, Item itemType, const std::string& value, engine::Color colorText,
                         bool isSpawnItemPlayer, bool isFollowObject, engine::GameObject* objectFollow);
  // A line of text rising from posSpawn (from the screen origin when the scene has no camera): the
  // short style with isSpawnItemPlayer, else the long one.
  void SpawnEffectText_FlyUp(engine::Vec3 posSpawn, const std::string& value, engine::Color colorText,
                             bool isSpawnItemPlayer, bool isFollowObject = false,
                             engine::GameObject* objectFollow = nullptr);
  // The first effect of that kind that is inactive itself (returned still inactive), else a new
  // one under parentPool; null without a template.
  MoneyEffect* GetPool(MoneyEffect::TypeMoveEffect type);
  // Every effect made so far, in the order they were made.
  const std::vector<engine::Ref<MoneyEffect>>& PoolEffect() const { return poolEffect.value; }

  void visitRefs(engine::RefVisitor& v) override { v(parentPool); }

 private:
  engine::Routine SpawnEffect_GoDestination_Handle(engine::Vec3 posSpawn, Item itemType, int32_t count,
                                                   Action actionCome, bool firstOnly, engine::Vec3 posCome,
                                                   bool isFollowObject, engine::Ref<engine::GameObject> objectFollow);
  // A pooled effect of that kind, activated, its root on the screen point of posSpawn.
  MoneyEffect* Place(MoneyEffect::TypeMoveEffect type, engine::Vec3 posSpawn);

  engine::Transient<std::vector<engine::Ref<MoneyEffect>>> poolEffect;
};
