/*
 * Finds a template's pool by key, hands out the longest-waiting usable clone or instantiates one,
 * and takes clones back at the end of the queue. Spawning and despawning share one static map but
 * search it differently: a spawn goes straight from the template's key to its pool, while a
 * despawn looks for the clone's own key in the pools' membership sets. Queue entries are handles
 * tested when taken or counted, so a destroyed clone can stay queued until then.
 */
#include "core/SimplePool.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace {

bool Usable(const engine::GameObject* clone) { return clone && !clone->isDestroying(); }

}  // namespace

SimplePool::ObjectKey SimplePool::KeyOf(const engine::GameObject& object) {
  // The slot index fills the high half and the generation the low one: slot 3, generation 2 gives
  // 3 * 2^32 + 2. A later object in the same slot differs by its generation.
  const engine::SlotId slot = object.slotId();
  return static_cast<ObjectKey>(slot.index) << 32 | slot.generation;
}

SimplePool::Pool::Pool(engine::GameObject& prefab) : _prefab(&prefab) {}

engine::GameObject& SimplePool::Pool::Clone(engine::GameObject& prefab, engine::GameObject* parent) {
  engine::GameObject& clone = engine::instantiate(prefab, parent);
  clone.setName(fmt::format("{} ({})", prefab.name(), _nextId++));
  // Membership is what Despawn goes by; a clone left out of this set would be destroyed there
  // instead of queued.
  MemberIDs.insert(KeyOf(clone));
  return clone;
}

void SimplePool::Pool::Preload(int32_t quantity, engine::GameObject* parent) {
  engine::GameObject* prefab = _prefab.get();
  if (!prefab) return;
  for (int32_t i = 0; i < quantity; ++i) {
    engine::GameObject& clone = Clone(*prefab, parent);
    clone.setActive(false);
    _inactive.emplace_back(&clone);
  }
}

engine::GameObject* SimplePool::Pool::Spawn(engine::Vec3 position, float rotationDegrees) {
  engine::GameObject* clone = nullptr;
  while (!clone && !_inactive.empty()) {
    engine::GameObject* waiting = _inactive.front().get();
    _inactive.pop_front();
    // A clone that went with its scene, or is about to, is dropped.
    if (Usable(waiting)) clone = waiting;
  }
  if (!clone) {
    engine::GameObject* prefab = _prefab.get();
    if (!prefab) {
      engine::log::error(
          "A pool's template has been destroyed and no clone of it waits; nothing is spawned. Keep "
          "templates alive while their clones are spawned");
      return nullptr;
    }
    clone = &Clone(*prefab, nullptr);
  }
  clone->transform().setPosition(position);
  clone->transform().setRotation(rotationDegrees);
  clone->setActive(true);
  return clone;
}

void SimplePool::Pool::Despawn(engine::GameObject& object) {
  // An object already switched off may be waiting in the queue; queuing it twice would let two
  // spawns hand out the same clone.
  if (!object.activeSelf()) return;
  object.setActive(false);
  _inactive.emplace_back(&object);
}

int32_t SimplePool::Pool::StackCount() const {
  // Destroyed clones are passed over but not removed: three queued with one destroyed counts 2.
  return static_cast<int32_t>(std::count_if(_inactive.begin(), _inactive.end(),
                                            [](const engine::Ref<engine::GameObject>& c) { return Usable(c.get()); }));
}

SimplePool::Pool& SimplePool::PoolOf(engine::GameObject& prefab) {
  // An existing pool is left as it is, with its queue and numbering. A map keeps its elements in
  // place, so the reference stays valid while other pools are added.
  return _pools.try_emplace(KeyOf(prefab), prefab).first->second;
}

SimplePool::Pool* SimplePool::PoolHolding(ObjectKey clone) {
  for (auto& [prefab, pool] : _pools)
    if (pool.MemberIDs.contains(clone)) return &pool;
  return nullptr;
}

void SimplePool::Init(engine::GameObject* prefab) {
  if (prefab) PoolOf(*prefab);
}

void SimplePool::PoolPreLoad(engine::GameObject& prefab, int32_t quantity, engine::GameObject* parent) {
  PoolOf(prefab).Preload(quantity, parent);
}

std::vector<engine::Ref<engine::GameObject>> SimplePool::Preload(engine::GameObject& prefab, int32_t quantity,
                                                                 engine::GameObject* parent) {
  Init(&prefab);
  std::vector<engine::Ref<engine::GameObject>> clones;
  for (int32_t i = 0; i < quantity; ++i) {
    engine::GameObject* clone = Spawn(prefab);
    if (!clone) break;
    if (parent) clone->transform().setParent(parent, true);
    clones.emplace_back(clone);
  }
  // Clones go back only after all are spawned. Returned one by one to an empty queue, the same
  // clone would come out each time, and a quantity of 5 would make just one.
  for (const auto& clone : clones) Despawn(*clone);
  return clones;
}

engine::GameObject* SimplePool::Spawn(engine::GameObject& prefab, engine::Vec3 position, float rotationDegrees) {
  return PoolOf(prefab).Spawn(position, rotationDegrees);
}

void SimplePool::Despawn(engine::GameObject& object, const std::function<void()>& action) {
  const ObjectKey key = KeyOf(object);
  if (!PoolHolding(key)) {
    engine::log::info("Object '{}' wasn't spawned from a pool. Destroying it instead.", object.name());
    engine::destroy(object);
    return;
  }
  if (action) action();
  // Looked up again: the action may have cleared the pools.
  if (Pool* pool = PoolHolding(key)) pool->Despawn(object);
}

int32_t SimplePool::GetStackCount(const engine::GameObject* prefab) {
  if (!prefab) return 0;
  const auto pool = _pools.find(KeyOf(*prefab));
  return pool == _pools.end() ? 0 : pool->second.StackCount();
}

void SimplePool::ClearPool() { _pools.clear(); }
