/*
 * Takes effect objects from a pool, puts them at a spawn point and sets them moving. Both kinds of
 * spawn go through Place, which gets an effect from GetPool, activates it and positions it; the
 * caller then chooses the motion and fills in the content. Icon bursts run as a coroutine that
 * adds one icon per pause, while a label is set up at once. An effect counts as free while its own
 * object is inactive, so activating it is what reserves it.
 */
#include "ui/MoneyEffectController.h"

#include "engine/math/random.h"
#include "engine/scene/engine.h"
#include "engine/ui/rect_transform.h"
#include "ui/ScreenPlacement.h"

#include <utility>

namespace {

constexpr float kMaxSpread = 0.3f;  // world units, each axis, around the burst's point
// The last of 10 icons starts about 9 * 0.04 = 0.36 s after the first.
constexpr double kBurstGapSeconds = 0.04;

}  // namespace

void MoneyEffectController::InitState(engine::Vec3 energy, engine::Vec3 coin, engine::Vec3 gem) {
  posDestination_Enegry = energy;
  posDestination_Coin = coin;
  posDestination_Gem = gem;
}

void MoneyEffectController::SpawnEffect_GoDestination(engine::Vec3 posSpawn, Item itemType, int32_t value,
                                                      Action actionCome, engine::Vec3 posCome, bool isFollowObject,
                                                      engine::GameObject* objectFollow) {
  // Here value is the number of icons, and false for firstOnly gives each of them the action.
  startRoutine(SpawnEffect_GoDestination_Handle(posSpawn, itemType, value, std::move(actionCome), false, posCome,
                                                isFollowObject, objectFollow));
}

void MoneyEffectController::SpawnEffect_GoDestination2(engine::Vec3 posSpawn, Item itemType, int32_t /*value*/,
                                                       Action actionCome, engine::Vec3 posCome, bool isFollowObject,
                                                       engine::GameObject* objectFollow, int32_t NumSpawn) {
  startRoutine(SpawnEffect_GoDestination_Handle(posSpawn, itemType, NumSpawn, std::move(actionCome), true, posCome,
                                                isFollowObject, objectFollow));
}

// The parameters are held by value because the coroutine goes on after its caller has returned. A
// count of zero or less spawns nothing.
engine::Routine MoneyEffectController::SpawnEffect_GoDestination_Handle(engine::Vec3 posSpawn, Item itemType,
                                                                        int32_t count, Action actionCome,
                                                                        bool firstOnly, engine::Vec3 posCome,
                                                                        bool isFollowObject,
                                                                        engine::Ref<engine::GameObject> objectFollow) {
  for (int32_t i = 0; i < count; ++i) {
    // Both offsets start at 0, so the icons scatter from posSpawn toward positive x and y.
    const engine::Vec3 offset{engine::Random::range(0.f, kMaxSpread), engine::Random::range(0.f, kMaxSpread), 0};
    MoneyEffect* effect = Place(MoneyEffect::TypeMoveEffect::MoveToCome, posSpawn + offset);
    // Without a template and with no free effect the whole burst ends here, and the icons still to
    // come never carry their action.
    if (!effect) co_return;
    effect->SetSpriteIcon(itemType);
    // The action is copied, not moved, since later icons may need it too. With firstOnly and a
    // count of 5, icon 0 gets actionCome and icons 1 to 4 get an empty one. The followed object is
    // looked up again for each icon because it may be destroyed during a pause.
    effect->SetUpMoveCome(posCome, itemType, 0, !firstOnly || i == 0 ? actionCome : Action{}, isFollowObject,
                          objectFollow.get());
    co_await engine::waitRealSeconds(kBurstGapSeconds);
  }
}

void MoneyEffectController::SpawnEffect_FlyUp(engine::Vec3 posSpawn, Item itemType, const std::string& value,
                                              engine::Color colorText, bool isSpawnItemPlayer, bool isFollowObject,
                                              engine::GameObject* objectFollow) {
  MoneyEffect* effect = Place(MoneyEffect::TypeMoveEffect::FlyUp, posSpawn);
  if (!effect) return;
  if (isSpawnItemPlayer)
    effect->SetMoveFlyUpCoinPlayer(itemType, value, colorText, isFollowObject, objectFollow);
  else
    effect->SetMoveFlyUp(itemType, value, colorText, isFollowObject, objectFollow);
}

void MoneyEffectController::SpawnEffectText_FlyUp(engine::Vec3 posSpawn, const std::string& value,
                                                  engine::Color colorText, bool isSpawnItemPlayer, bool isFollowObject,
                                                  engine::GameObject* objectFollow) {
  MoneyEffect* effect = Place(MoneyEffect::TypeMoveEffect::FlyUp, posSpawn);
  if (!effect) return;
  if (isSpawnItemPlayer)
    effect->SetMoveTextFlyUpTypePlayer(value, colorText, isFollowObject, objectFollow);
  else
    effect->SetMoveTextFlyUp(value, colorText, isFollowObject, objectFollow);
}

// The kind must match because typeMoveEffect is set once, when an effect is made. The pool is
// searched before the template is checked, so effects already made can be reused even when no
// template is set.
MoneyEffect* MoneyEffectController::GetPool(MoneyEffect::TypeMoveEffect type) {
  for (const engine::Ref<MoneyEffect>& pooled : poolEffect.value)
    if (MoneyEffect* effect = pooled.get();
        effect && effect->typeMoveEffect == type && !effect->gameObject().activeSelf())
      return effect;
  if (moneyEffectPrefab.Empty()) return nullptr;
  const engine::GameObject* prefab = moneyEffectPrefab.Load();
  const MoneyEffect* original = prefab ? prefab->getComponent<MoneyEffect>() : nullptr;
  if (!original) return nullptr;
  MoneyEffect& effect = engine::instantiate(*original, parentPool.get());
  // The search above compares this field, so it has to be set before the effect can be found again
  // for its kind.
  effect.typeMoveEffect = type;
  poolEffect.value.emplace_back(&effect);
  return &effect;
}

MoneyEffect* MoneyEffectController::Place(MoneyEffect::TypeMoveEffect type, engine::Vec3 posSpawn) {
  MoneyEffect* effect = GetPool(type);
  if (!effect) return nullptr;
  // Until this call the effect still looks free, and a second GetPool for the same kind would
  // return the same object.
  effect->gameObject().setActive(true);
  // The position is written for reused effects as well, since GetPool leaves it alone. An effect
  // without a RectTransform is still returned, just not moved.
  if (auto* root = effect->getComponent<engine::RectTransform>())
    root->setAnchoredPosition(AnchoredPositionAt(*root, ScreenPointOfWorld(posSpawn)));
  return effect;
}
