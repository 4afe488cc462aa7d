// Inside engine_physics only: the Chipmunk side of the world, shared by physics_world.cpp (the world,
// its step and events, bodies), colliders.cpp (colliders and chains) and queries.cpp.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/containers/slot_pool.h"
#include "engine/log/log.h"
#include "engine/physics/internal/drop_solver.h"
#include "engine/physics/physics.h"

// The world reads Chipmunk's own structs (chipmunk_structs.h: body transforms, the awake list, arbiter
// internals), which change between releases without notice: check them again before moving on.
static_assert(CP_VERSION_MAJOR == 7 && CP_VERSION_MINOR == 0 && CP_VERSION_RELEASE == 3,
              "the physics world is written against the structs of Chipmunk 7.0.3");

namespace engine {
namespace physics_internal {

constexpr float kPi = 3.14159265358979323846f;

inline cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
inline Vec2 toVec(cpVect v) { return {float(v.x), float(v.y)}; }
inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline cpBodyType toCp(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return CP_BODY_TYPE_DYNAMIC;
    case BodyType::Kinematic: return CP_BODY_TYPE_KINEMATIC;
    case BodyType::Static: return CP_BODY_TYPE_STATIC;
  }
  return CP_BODY_TYPE_DYNAMIC;
}

// Exits, then enters, then stays: the order events() promises.
inline int rank(ContactKind kind) {
  switch (kind) {
    case ContactKind::CollisionExit:
    case ContactKind::TriggerExit: return 0;
    case ContactKind::CollisionEnter:
    case ContactKind::TriggerEnter: return 1;
    case ContactKind::TriggerStay: return 2;
  }
  return 2;
}

inline uint32_t colliderIndexOf(const cpShape* shape) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cpShapeGetUserData(shape)));
}

// Wakes the body and, for a static one, whatever sleeps against it.
inline void wakeBody(cpBody* body) {
  if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC) {
    cpBodyActivateStatic(body, nullptr);
  } else {
    cpBodyActivate(body);
  }
}

}  // namespace physics_internal

// Only the physics sources include this header, so its helpers may be used unqualified there.
using namespace physics_internal;

struct PhysicsWorld::Impl {
  // Chipmunk's body and a circle's shape live inside the world's own slots rather than in a heap block
  // each: the slots sit in chunks in the order they were made, so a step walks a pile of drops through
  // contiguous memory instead of through blocks scattered among the game objects' own (a step of 2000
  // drops with their game objects about 10% faster). Slots never move, so Chipmunk's pointers stay good.
  struct Body {
    cpBody* body = nullptr;  // points at storage while the body exists
    cpBody storage{};
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1, linearDrag = 0, angularDrag = 0;
    bool fixedRotation = false;
    uint64_t owner = 0;
    std::vector<uint32_t> colliders;  // indices of its live colliders
    // Its place in the drop solver, which then holds its pose and velocity; its Chipmunk body and
    // circle are kept out of the space meanwhile.
    uint32_t drop = kNotDrop;
  };
  static constexpr uint32_t kNotDrop = ~0u;
  struct Collider {
    bool trigger = false, enabled = true, loop = false;
    ShapeKind kind = ShapeKind::Circle;
    uint32_t body = 0;  // body index
    uint32_t layer = 0;
    MaterialId material;
    uint64_t owner = 0;
    std::vector<cpShape*> shapes;   // owned; one, or a chain's segments
    cpCircleShape circle{};         // a circle's shape, in place
    float radius = 0, density = 0;  // a circle's, without the skin
    Vec2 offset;
    bool drop = false;  // solved by the drop solver, its shape outside the space
  };
  // A pair tracked across steps: trigger overlaps (for TriggerStay) and pairs involving a chain, whose
  // segments touch and part one by one while the collider pair stays in contact.
  struct Pair {
    ColliderId a, b;
    uint64_t ownerA = 0, ownerB = 0;
    int touching = 0;  // shape pairs in contact
    uint64_t enteredStep = 0;
  };

  cpSpace* space = nullptr;
  double skin = 0;
  Vec2 gravity;
  // Chipmunk's bodies and shapes carry their slot index as user data.
  SlotPool<Body> bodies;
  SlotPool<Collider> colliders;
  std::vector<PhysicsMaterial> materials;
  std::array<uint32_t, kLayerCount> layerMasks{};
  std::unordered_map<uint64_t, Pair> triggerPairs, chainPairs;
  std::vector<ContactEvent> events, stepEvents, pendingEvents;
  std::vector<BodyPose> moved;
  uint64_t stepCount = 0;
  double lastStepSeconds = 0;
  bool inStep = false;
  // The drop solver (Particles only), the colliders it may meet (every collider that is not a drop),
  // and what drops touched at the end of the last step, by key.
  bool dropsApart = false;
  uint32_t dropLayer = 0;
  ParticleLiquid drops;
  std::vector<uint32_t> solidColliders;  // sorted
  std::vector<ParticleLiquid::Obstacle> obstacles;
  std::vector<ParticleLiquid::Touch> dropTouches;

  explicit Impl(const WorldDef& def)
      : dropsApart(def.dropSolver == DropSolver::Particles && def.dropLayer < kLayerCount),
        dropLayer(def.dropLayer),
        drops({.substeps = std::clamp(def.dropSubsteps, 1, 16),
               .skin = finite(def.contactSkin) && def.contactSkin >= 0 ? def.contactSkin : 0.005f}) {
    PhysicsWorld::muteBackendBanner();
    space = cpSpaceNew();
    cpSpaceSetUserData(space, this);
    cpSpaceSetIterations(space, std::max(1, def.solverIterations));
    float contactSkin = def.contactSkin;
    if (!(contactSkin >= 0) || !finite(contactSkin)) {
      log::error("physics: contact skin {} is not a distance; using 0.005 world units", contactSkin);
      contactSkin = 0.005f;
    }
    skin = contactSkin;
    // Only real overlap (beyond both skins) is pushed apart.
    cpSpaceSetCollisionSlop(space, 2 * skin);
    cpSpaceSetSleepTimeThreshold(space, def.sleepTime > 0 ? def.sleepTime : INFINITY);
    gravity = finite(def.gravity) ? def.gravity : Vec2{0, -9.81f};
    cpSpaceSetGravity(space, toCp(gravity));
    layerMasks.fill(kAllLayers);
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space);
    handler->beginFunc = &Impl::onBegin;
    handler->separateFunc = &Impl::onSeparate;
    handler->userData = this;
  }

  ~Impl() {
    // Chipmunk wakes sleepers as it frees the space but skips every other sleeping group, leaking their
    // saved contacts: wake them all first.
    wakeAll();
    cpSpaceFree(space);
    // Given-up slots hold default values: no shapes, no body.
    for (uint32_t i = 1; i < colliders.capacity(); ++i) {
      for (cpShape* shape : colliders[i].shapes) freeShape(colliders[i], shape);
    }
    for (uint32_t i = 1; i < bodies.capacity(); ++i) {
      if (bodies[i].body) cpBodyDestroy(bodies[i].body);
    }
  }

  Body* findBody(BodyId id) { return bodies.find({id.index, id.generation}); }
  const Body* findBody(BodyId id) const { return bodies.find({id.index, id.generation}); }
  Collider* findCollider(ColliderId id) { return colliders.find({id.index, id.generation}); }
  const Collider* findCollider(ColliderId id) const { return colliders.find({id.index, id.generation}); }
  BodyId bodyIdOf(uint32_t index) const { return {index, bodies.idOf(index).generation}; }
  ColliderId idOf(uint32_t index) const { return {index, colliders.idOf(index).generation}; }

  // Indices of the colliders on the mask's layers that contain the point (inside their skin), sorted.
  std::vector<uint32_t> containing(Vec2 point, uint32_t mask) const {
    struct Query {
      const Impl* world;
      uint32_t mask;
      std::vector<uint32_t> inside;
    } q{this, mask, {}};
    cpSpacePointQuery(
        space, toCp(point), 0, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpFloat d, cpVect, void* data) {
          Query& query = *static_cast<Query*>(data);
          const uint32_t index = colliderIndexOf(shape);
          if (d > -query.world->skin || !((query.mask >> query.world->colliders[index].layer) & 1u)) return;
          query.inside.push_back(index);
        },
        &q);
    addDropsContaining(point, mask, q.inside);
    std::sort(q.inside.begin(), q.inside.end());
    q.inside.erase(std::unique(q.inside.begin(), q.inside.end()), q.inside.end());
    return q.inside;
  }

  PhysicsMaterial materialOf(MaterialId id) const {
    return id.index != 0 && id.index <= materials.size() ? materials[id.index - 1] : PhysicsMaterial{};
  }

  cpShapeFilter filterFor(uint32_t layer) const {
    return cpShapeFilterNew(CP_NO_GROUP, 1u << layer, layerMasks[layer]);
  }

  void applyMaterial(cpShape* shape, const PhysicsMaterial& m) {
    // Chipmunk multiplies the two shapes' values; square roots make that the geometric mean.
    cpShapeSetFriction(shape, std::sqrt(std::max(0.f, m.friction)));
    cpShapeSetElasticity(shape, std::sqrt(clamp01(m.bounciness)));
  }

  // Chipmunk sums mass from the shapes; a dynamic body needs some, and fixed rotation is infinite moment.
  void fixMass(Body& b) {
    if (b.type != BodyType::Dynamic) return;
    if (!(cpBodyGetMass(b.body) > 0) || !std::isfinite(cpBodyGetMass(b.body))) {
      cpBodySetMass(b.body, 1);
      cpBodySetMoment(b.body, 1);
    }
    if (b.fixedRotation) cpBodySetMoment(b.body, INFINITY);
  }

  // Gravity scale and drags per body, in place of Chipmunk's space-wide damping.
  static void integrateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    const Impl* world = static_cast<const Impl*>(body->space->userData);
    const Body& b = world->bodies[uint32_t(reinterpret_cast<uintptr_t>(body->userData))];
    if (b.type != BodyType::Dynamic) return;
    const cpVect accel = cpvadd(cpvmult(gravity, b.gravityScale), cpvmult(body->f, body->m_inv));
    body->v = cpvmult(cpvadd(cpvmult(body->v, damping), cpvmult(accel, dt)), 1 / (1 + dt * b.linearDrag));
    body->w = (body->w * damping + body->t * body->i_inv * dt) / (1 + dt * b.angularDrag);
    body->f = cpvzero;
    body->t = 0;
  }

  std::vector<ContactEvent>& out() { return inStep ? stepEvents : pendingEvents; }

  ContactEvent pairEvent(ContactKind kind, uint32_t ia, uint32_t ib) const {
    ContactEvent e;
    e.kind = kind;
    e.a = idOf(ia);
    e.b = idOf(ib);
    e.ownerA = colliders[ia].owner;
    e.ownerB = colliders[ib].owner;
    return e;
  }

  static cpBool onBegin(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    static_cast<Impl*>(data)->began(arb);
    return cpTrue;
  }
  static void onSeparate(cpArbiter* arb, cpSpace*, cpDataPointer data) { static_cast<Impl*>(data)->separated(arb); }

  void began(cpArbiter* arb) {
    CP_ARBITER_GET_SHAPES(arb, shapeA, shapeB);
    uint32_t ia = colliderIndexOf(shapeA), ib = colliderIndexOf(shapeB);
    const bool swap = ia > ib;
    if (swap) std::swap(ia, ib);
    const Collider& ca = colliders[ia];
    const Collider& cb = colliders[ib];
    const bool trigger = ca.trigger || cb.trigger;
    if (trigger || ca.kind == ShapeKind::Chain || cb.kind == ShapeKind::Chain) {
      Pair& pair = (trigger ? triggerPairs : chainPairs)[(uint64_t(ia) << 32) | ib];
      if (pair.touching++ > 0) return;
      pair.a = idOf(ia);
      pair.b = idOf(ib);
      pair.ownerA = ca.owner;
      pair.ownerB = cb.owner;
      pair.enteredStep = stepCount;
    }
    ContactEvent e = pairEvent(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, ia, ib);
    if (!trigger) {
      const cpContactPointSet set = cpArbiterGetContactPointSet(arb);
      cpVect p = cpvzero;
      for (int i = 0; i < set.count; ++i) p = cpvadd(p, cpvlerp(set.points[i].pointA, set.points[i].pointB, 0.5));
      if (set.count > 0) p = cpvmult(p, 1.0 / set.count);
      const cpVect relative = cpvsub(cpBodyGetVelocityAtWorldPoint(cpShapeGetBody(shapeB), p),
                                     cpBodyGetVelocityAtWorldPoint(cpShapeGetBody(shapeA), p));
      e.point = toVec(p);
      e.normal = toVec(swap ? cpvneg(set.normal) : set.normal);
      e.relativeSpeed = float(cpvlength(relative));
    }
    out().push_back(e);
  }

  void separated(cpArbiter* arb) {
    CP_ARBITER_GET_SHAPES(arb, shapeA, shapeB);
    uint32_t ia = colliderIndexOf(shapeA), ib = colliderIndexOf(shapeB);
    if (ia > ib) std::swap(ia, ib);
    const Collider& ca = colliders[ia];
    const Collider& cb = colliders[ib];
    const bool trigger = ca.trigger || cb.trigger;
    if (trigger || ca.kind == ShapeKind::Chain || cb.kind == ShapeKind::Chain) {
      auto& pairs = trigger ? triggerPairs : chainPairs;
      const auto it = pairs.find((uint64_t(ia) << 32) | ib);
      if (it == pairs.end()) return;
      if (--it->second.touching > 0) return;
      pairs.erase(it);
    }
    out().push_back(pairEvent(trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, ia, ib));
  }

  cpShape* newSegment(cpBody* body, cpVect a, cpVect b, cpVect prev, cpVect next, uint32_t index) {
    cpShape* shape = cpSegmentShapeNew(body, a, b, skin);
    cpSegmentShapeSetNeighbors(shape, prev, next);
    configure(shape, colliders[index], index);
    return shape;
  }

  void configure(cpShape* shape, const Collider& c, uint32_t index) {
    cpShapeSetUserData(shape, reinterpret_cast<cpDataPointer>(uintptr_t(index)));
    cpShapeSetSensor(shape, c.trigger);
    cpShapeSetFilter(shape, filterFor(c.layer));
    applyMaterial(shape, materialOf(c.material));
  }

  // The chain's vertices in order with the first repeated at the end for a loop; empty when degenerate.
  static std::vector<cpVect> chainVertices(std::span<const Vec2> points, bool loop) {
    std::vector<cpVect> v;
    for (Vec2 p : points) {
      if (!finite(p)) return {};
      if (v.empty() || cpvdistsq(v.back(), toCp(p)) > 1e-12) v.push_back(toCp(p));
    }
    if (loop && v.size() >= 3) {
      if (cpvdistsq(v.back(), v.front()) <= 1e-12) v.pop_back();
      if (v.size() >= 3) v.push_back(v.front());
    }
    return v.size() >= 2 ? v : std::vector<cpVect>{};
  }

  // Neighbour ends let a circle roll over a joint between segments without catching on it.
  static void segmentNeighbours(const std::vector<cpVect>& v, bool loop, std::size_t i, cpVect& prev, cpVect& next) {
    const std::size_t count = v.size() - 1;
    prev = i > 0 ? v[i - 1] : (loop ? v[count - 1] : v[0]);
    next = i + 1 < count ? v[i + 2] : (loop ? v[1] : v[count]);
  }

  // A shape made in place is only torn down; one of its own heap block is freed too.
  static void freeShape(Collider& c, cpShape* shape) {
    if (shape == &c.circle.shape)
      cpShapeDestroy(shape);
    else
      cpShapeFree(shape);
  }

  void addShapes(Collider& c) {
    for (cpShape* shape : c.shapes) cpSpaceAddShape(space, shape);
    fixMass(bodies[c.body]);
  }
  void removeShapes(Collider& c) {
    for (cpShape* shape : c.shapes) cpSpaceRemoveShape(space, shape);
    fixMass(bodies[c.body]);
  }

  void destroyCollider(uint32_t index) {
    Collider& c = colliders[index];
    const uint32_t body = c.body;
    endDropTouches(index);
    if (c.drop) {
      // Its shape never went into the space.
      unmakeDrop(body, false);
    } else if (c.enabled) {
      removeShapes(c);
    }
    setSolid(index, false);
    for (cpShape* shape : c.shapes) freeShape(c, shape);
    std::vector<uint32_t>& list = bodies[body].colliders;
    list.erase(std::find(list.begin(), list.end(), index));
    colliders.remove(colliders.idOf(index));
    refreshDrop(body);
  }

  void wakeAll() {
    cpArray* sleeping = space->sleepingComponents;
    while (sleeping->num > 0) {
      const int before = sleeping->num;
      cpBodyActivate(static_cast<cpBody*>(sleeping->arr[0]));
      if (sleeping->num >= before) break;
    }
  }

  void finishStep() {
    for (const auto& [key, pair] : triggerPairs) {
      if (pair.enteredStep == stepCount) continue;
      ContactEvent e;
      e.kind = ContactKind::TriggerStay;
      e.a = pair.a;
      e.b = pair.b;
      e.ownerA = pair.ownerA;
      e.ownerB = pair.ownerB;
      stepEvents.push_back(e);
    }
    std::sort(stepEvents.begin(), stepEvents.end(), [](const ContactEvent& x, const ContactEvent& y) {
      const int rx = rank(x.kind), ry = rank(y.kind);
      if (rx != ry) return rx < ry;
      if (x.a.index != y.a.index) return x.a.index < y.a.index;
      return x.b.index < y.b.index;
    });
    events.insert(events.end(), stepEvents.begin(), stepEvents.end());
    stepEvents.clear();

    moved.clear();
    const cpArray* awake = space->dynamicBodies;
    for (int i = 0; i < awake->num; ++i) {
      const cpBody* body = static_cast<const cpBody*>(awake->arr[i]);
      const uint32_t index = uint32_t(reinterpret_cast<uintptr_t>(body->userData));
      moved.push_back({bodyIdOf(index), bodies[index].owner, Vec2{float(body->transform.tx), float(body->transform.ty)},
                       float(body->a) * kRadToDeg});
    }
    for (uint32_t i = 0; i < drops.size(); ++i)
      moved.push_back({{drops.body(i), drops.bodyGeneration(i)}, drops.owner(i), drops.position(i), 0});
  }

  // ---- drops (drop_world.cpp) ----
  bool solvedAsDrop(const Body& b) const;
  // Moves the body to the drop solver or back to Chipmunk when what it is has changed.
  void refreshDrop(uint32_t body);
  void makeDrop(uint32_t body);
  void unmakeDrop(uint32_t body, bool withShape = true);
  // Exits, now, for whatever drops the collider touched at the last step.
  void endDropTouches(uint32_t collider);
  void stepDrops(float dt);
  void addDropHits(Vec2 origin, Vec2 dir, float distance, uint32_t mask, std::vector<RaycastHit>& hits) const;
  void addDropsContaining(Vec2 point, uint32_t mask, std::vector<uint32_t>& inside) const;
  void setSolid(uint32_t collider, bool solid);
};

}  // namespace engine
