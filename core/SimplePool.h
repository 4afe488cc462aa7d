// Pools of scene objects keyed by the template they are cloned from, so short-lived pictures (reward
// cell animations, objects that switch themselves off) are reused instead of made and destroyed each
// time. The pool holds its clones by handle and does not own them: a clone destroyed with its scene
// or by other code is skipped at the next spawn, never touched. Pools outlive scene loads and go
// only with ClearPool. Main thread only.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

class SimplePool {
 public:
  // What identifies an object to the pools: its handle (slot and generation), unique for the run.
  using ObjectKey = uint64_t;
  static ObjectKey KeyOf(const engine::GameObject& object);

  // One template's clones. Clones are named "<template name> (<n>)", n counting from 1 per pool.
  class Pool {
   public:
    explicit Pool(engine::GameObject& prefab);

    // Makes that many new clones under parent (at the root when null) with the template's local
    // placement, all inactive and waiting, whatever is waiting already.
    void Preload(int32_t quantity, engine::GameObject* parent);
    // The first waiting clone still alive, or a new one at the scene root; placed, activated and
    // returned. A reused clone keeps its parent, scale and all other state from its last use.
    // Null only when nothing waits and the template itself has been destroyed (logged).
    engine::GameObject* Spawn(engine::Vec3 position, float rotationDegrees);
    // Queues the object when it is active itself (deactivating it); otherwise does nothing.
    void Despawn(engine::GameObject& object);
    // Clones waiting to be reused (destroyed ones no longer count).
    int32_t StackCount() const;

    // Every clone this pool ever made; kept after a clone is destroyed.
    std::set<ObjectKey> MemberIDs;

   private:
    engine::GameObject& Clone(engine::GameObject& prefab, engine::GameObject* parent);

    int32_t _nextId = 1;
    std::deque<engine::Ref<engine::GameObject>> _inactive;
    engine::Ref<engine::GameObject> _prefab;
  };

  // Makes the template's pool when it has none; no template does nothing.
  static void Init(engine::GameObject* prefab);
  // Init, then that pool's Preload.
  static void PoolPreLoad(engine::GameObject& prefab, int32_t quantity, engine::GameObject* parent);
  // At least quantity clones exist afterwards, all waiting: spawns that many (waiting ones first),
  // moves them under parent when given (keeping their world placement), despawns them all and
  // returns them.
  static std::vector<engine::Ref<engine::GameObject>> Preload(engine::GameObject& prefab, int32_t quantity,
                                                              engine::GameObject* parent = nullptr);
  // A clone of the template placed at position (world units) and rotation (degrees about z).
  static engine::GameObject* Spawn(engine::GameObject& prefab, engine::Vec3 position = {}, float rotationDegrees = 0);
  // The same keyed by the component's object; answers the clone's component of that type.
  template <std::derived_from<engine::Component> T>
  static T* Spawn(const T& prefab, engine::Vec3 position = {}, float rotationDegrees = 0) {
    engine::GameObject* clone = Spawn(prefab.gameObject(), position, rotationDegrees);
    return clone ? clone->getComponent<T>() : nullptr;
  }
  // Gives a clone back to the pool that made it: the action runs first, then the pool queues it
  // (unless it is already inactive). An object no pool made is logged and destroyed, its action
  // not run.
  static void Despawn(engine::GameObject& object, const std::function<void()>& action = {});
  // The template's waiting clones; 0 for no template or one without a pool (which makes none).
  static int32_t GetStackCount(const engine::GameObject* prefab);
  // Forgets every pool; the clones stay where they are, and count as foreign from now on.
  static void ClearPool();

 private:
  static Pool& PoolOf(engine::GameObject& prefab);
  // The pool that made the clone, searched in key order; null for none.
  static Pool* PoolHolding(ObjectKey clone);
  static inline std::map<ObjectKey, Pool> _pools;
};
