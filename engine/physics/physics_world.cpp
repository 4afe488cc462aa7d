// PhysicsWorld on Chipmunk 7, chosen over Box2D 2.4 by the poured-liquid benchmark (bench/physics): less
// step time for 2000 small circles than Box2D at its best tuning, and with a contact skin the pile stays
// within a few percent of its packed height.
#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
Vec2 toVec(cpVect v) { return {float(v.x), float(v.y)}; }
bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

cpBodyType toCp(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return CP_BODY_TYPE_DYNAMIC;
    case BodyType::Kinematic: return CP_BODY_TYPE_KINEMATIC;
    case BodyType::Static: return CP_BODY_TYPE_STATIC;
  }
  return CP_BODY_TYPE_DYNAMIC;
}

// Exits, then enters, then stays: the order events() promises.
int rank(ContactKind kind) {
  switch (kind) {
    case ContactKind::CollisionExit:
    case ContactKind::TriggerExit: return 0;
    case ContactKind::CollisionEnter:
    case ContactKind::TriggerEnter: return 1;
    case ContactKind::TriggerStay: return 2;
  }
  return 2;
}

void bumpGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;
}

uint32_t colliderIndexOf(const cpShape* shape) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cpShapeGetUserData(shape)));
}

// Wakes the body and, for a static one, whatever sleeps against it.
void wakeBody(cpBody* body) {
  if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC) {
    cpBodyActivateStatic(body, nullptr);
  } else {
    cpBodyActivate(body);
  }
}

}  // namespace

ColliderDef ColliderDef::circle(float radius, Vec2 offset) {
  ColliderDef def;
  def.shape = ShapeKind::Circle;
  def.radius = radius;
  def.offset = offset;
  return def;
}

ColliderDef ColliderDef::box(Vec2 size, Vec2 offset, float angleDegrees) {
  ColliderDef def;
  def.shape = ShapeKind::Box;
  def.size = size;
  def.offset = offset;
  def.angleDegrees = angleDegrees;
  return def;
}

ColliderDef ColliderDef::polygon(std::vector<Vec2> points) {
  ColliderDef def;
  def.shape = ShapeKind::Polygon;
  def.points = std::move(points);
  return def;
}

ColliderDef ColliderDef::chain(std::vector<Vec2> points, bool loop) {
  ColliderDef def;
  def.shape = ShapeKind::Chain;
  def.points = std::move(points);
  def.loop = loop;
  return def;
}

struct PhysicsWorld::Impl {
  struct Body {
    cpBody* body = nullptr;  // owned; null while the slot is free
    uint32_t generation = 1;
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1, linearDrag = 0, angularDrag = 0;
    bool fixedRotation = false;
    uint64_t owner = 0;
    std::vector<uint32_t> colliders;  // indices of its live colliders
  };
  struct Collider {
    bool alive = false;
    bool trigger = false, enabled = true, loop = false;
    ShapeKind kind = ShapeKind::Circle;
    uint32_t generation = 1;
    uint32_t body = 0;  // body index
    uint32_t layer = 0;
    MaterialId material;
    uint64_t owner = 0;
    std::vector<cpShape*> shapes;  // owned; one, or a chain's segments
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
  std::vector<Body> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<Collider> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<PhysicsMaterial> materials;
  std::array<uint32_t, kLayerCount> layerMasks{};
  std::unordered_map<uint64_t, Pair> triggerPairs, chainPairs;
  std::vector<ContactEvent> events, stepEvents, pendingEvents;
  std::vector<BodyPose> moved;
  uint64_t stepCount = 0;
  bool inStep = false;

  explicit Impl(const WorldDef& def) {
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
    for (Collider& c : colliders) {
      for (cpShape* shape : c.shapes) cpShapeFree(shape);
    }
    for (Body& b : bodies) {
      if (b.body) cpBodyFree(b.body);
    }
  }

  Body* findBody(BodyId id) {
    if (id.index == 0 || id.index > bodies.size()) return nullptr;
    Body& b = bodies[id.index - 1];
    return b.body && b.generation == id.generation ? &b : nullptr;
  }
  const Body* findBody(BodyId id) const { return const_cast<Impl*>(this)->findBody(id); }
  Collider* findCollider(ColliderId id) {
    if (id.index == 0 || id.index > colliders.size()) return nullptr;
    Collider& c = colliders[id.index - 1];
    return c.alive && c.generation == id.generation ? &c : nullptr;
  }
  const Collider* findCollider(ColliderId id) const { return const_cast<Impl*>(this)->findCollider(id); }
  ColliderId idOf(uint32_t index) const { return {index, colliders[index - 1].generation}; }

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
          if (d > -query.world->skin || !((query.mask >> query.world->colliders[index - 1].layer) & 1u)) return;
          query.inside.push_back(index);
        },
        &q);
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
    const Body& b = world->bodies[reinterpret_cast<uintptr_t>(body->userData) - 1];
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
    e.ownerA = colliders[ia - 1].owner;
    e.ownerB = colliders[ib - 1].owner;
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
    const Collider& ca = colliders[ia - 1];
    const Collider& cb = colliders[ib - 1];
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
    const Collider& ca = colliders[ia - 1];
    const Collider& cb = colliders[ib - 1];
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
    configure(shape, colliders[index - 1], index);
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

  void addShapes(Collider& c) {
    for (cpShape* shape : c.shapes) cpSpaceAddShape(space, shape);
    fixMass(bodies[c.body - 1]);
  }
  void removeShapes(Collider& c) {
    for (cpShape* shape : c.shapes) cpSpaceRemoveShape(space, shape);
    fixMass(bodies[c.body - 1]);
  }

  void destroyCollider(uint32_t index) {
    Collider& c = colliders[index - 1];
    if (c.enabled) removeShapes(c);
    for (cpShape* shape : c.shapes) cpShapeFree(shape);
    c.shapes.clear();
    std::vector<uint32_t>& list = bodies[c.body - 1].colliders;
    list.erase(std::find(list.begin(), list.end(), index));
    c.alive = false;
    bumpGeneration(c.generation);
    freeColliders.push_back(index);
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
      const Body& b = bodies[index - 1];
      moved.push_back({BodyId{index, b.generation}, b.owner, Vec2{float(body->transform.tx), float(body->transform.ty)},
                       float(body->a) * kRadToDeg});
    }
  }
};

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

void PhysicsWorld::setGravity(Vec2 gravity) {
  Impl& w = *impl_;
  if (!finite(gravity)) {
    log::error("physics: gravity ({}, {}) is not finite; keeping the previous gravity", gravity.x, gravity.y);
    return;
  }
  if (gravity == w.gravity) return;
  w.gravity = gravity;
  cpSpaceSetGravity(w.space, toCp(gravity));
  w.wakeAll();
}

Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setLayerCollision(uint32_t layerA, uint32_t layerB, bool collide) {
  Impl& w = *impl_;
  if (layerA >= kLayerCount || layerB >= kLayerCount) {
    log::error("physics: layer pair ({}, {}) is out of range; layers are 0..31", layerA, layerB);
    return;
  }
  if (collide) {
    w.layerMasks[layerA] |= 1u << layerB;
    w.layerMasks[layerB] |= 1u << layerA;
  } else {
    w.layerMasks[layerA] &= ~(1u << layerB);
    w.layerMasks[layerB] &= ~(1u << layerA);
  }
  for (Impl::Collider& c : w.colliders) {
    if (!c.alive || (c.layer != layerA && c.layer != layerB)) continue;
    for (cpShape* shape : c.shapes) cpShapeSetFilter(shape, w.filterFor(c.layer));
    // Sleeping pairs would otherwise keep their contact until something woke them.
    wakeBody(w.bodies[c.body - 1].body);
  }
}

bool PhysicsWorld::layersCollide(uint32_t layerA, uint32_t layerB) const {
  if (layerA >= kLayerCount || layerB >= kLayerCount) return false;
  return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0) || !finite(dt)) {
    log::warn("physics: step of {} s ignored; pass a positive time step", dt);
    return;
  }
  w.events.swap(w.pendingEvents);
  w.pendingEvents.clear();
  ++w.stepCount;
  w.inStep = true;
  cpSpaceStep(w.space, dt);
  w.inStep = false;
  w.finishStep();
}

const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->events; }
const std::vector<BodyPose>& PhysicsWorld::movedBodies() const { return impl_->moved; }

MaterialId PhysicsWorld::createMaterial(const PhysicsMaterial& material) {
  impl_->materials.push_back(material);
  return {uint32_t(impl_->materials.size()), 1};
}

void PhysicsWorld::setMaterial(MaterialId id, const PhysicsMaterial& material) {
  Impl& w = *impl_;
  if (id.index == 0 || id.index > w.materials.size()) {
    log::error("physics: material {} does not exist; create it with createMaterial", id.index);
    return;
  }
  w.materials[id.index - 1] = material;
  for (Impl::Collider& c : w.colliders) {
    if (!c.alive || c.material != id) continue;
    for (cpShape* shape : c.shapes) w.applyMaterial(shape, material);
  }
}

PhysicsMaterial PhysicsWorld::material(MaterialId id) const { return impl_->materialOf(id); }

BodyId PhysicsWorld::createBody(const BodyDef& def) {
  Impl& w = *impl_;
  if (!finite(def.position) || !finite(def.angleDegrees) || !finite(def.velocity) ||
      !finite(def.angularVelocityDegrees) || !finite(def.gravityScale) || !(def.linearDrag >= 0) ||
      !(def.angularDrag >= 0)) {
    log::error("physics: body definition has a non-finite value or a negative drag; fix the definition");
    return {};
  }
  uint32_t index;
  if (!w.freeBodies.empty()) {
    index = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    w.bodies.emplace_back();
    index = uint32_t(w.bodies.size());
  }
  Impl::Body& b = w.bodies[index - 1];
  b.type = def.type;
  b.gravityScale = def.gravityScale;
  b.linearDrag = def.linearDrag;
  b.angularDrag = def.angularDrag;
  b.fixedRotation = def.fixedRotation;
  b.owner = def.owner;
  switch (def.type) {
    case BodyType::Dynamic: b.body = cpBodyNew(0, 0); break;
    case BodyType::Kinematic: b.body = cpBodyNewKinematic(); break;
    case BodyType::Static: b.body = cpBodyNewStatic(); break;
  }
  cpBodySetUserData(b.body, reinterpret_cast<cpDataPointer>(uintptr_t(index)));
  cpBodySetVelocityUpdateFunc(b.body, &Impl::integrateVelocity);
  cpBodySetPosition(b.body, toCp(def.position));
  cpBodySetAngle(b.body, def.angleDegrees * kDegToRad);
  if (def.type != BodyType::Static) {
    cpBodySetVelocity(b.body, toCp(def.velocity));
    cpBodySetAngularVelocity(b.body, def.angularVelocityDegrees * kDegToRad);
  }
  cpSpaceAddBody(w.space, b.body);
  w.fixMass(b);
  return {index, b.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
  Impl& w = *impl_;
  Impl::Body* b = w.findBody(id);
  if (!b) return;
  while (!b->colliders.empty()) w.destroyCollider(b->colliders.back());
  cpSpaceRemoveBody(w.space, b->body);
  cpBodyFree(b->body);
  b->body = nullptr;
  bumpGeneration(b->generation);
  w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::isValid(BodyId id) const { return impl_->findBody(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size() - impl_->freeBodies.size(); }

uint64_t PhysicsWorld::owner(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->owner : 0;
}

BodyType PhysicsWorld::type(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->type : BodyType::Static;
}

void PhysicsWorld::setType(BodyId id, BodyType type) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type == type) return;
  b->type = type;
  // Chipmunk moves a sleeping body's shapes between indexes wrongly: wake it while it is still dynamic.
  wakeBody(b->body);
  cpBodySetType(b->body, toCp(type));
  impl_->fixMass(*b);
  wakeBody(b->body);
}

Vec2 PhysicsWorld::position(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? toVec(cpBodyGetPosition(b->body)) : Vec2{};
}

void PhysicsWorld::setPosition(BodyId id, Vec2 position) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(position)) return;
  cpBodySetPosition(b->body, toCp(position));
  cpSpaceReindexShapesForBody(impl_->space, b->body);
  wakeBody(b->body);
}

float PhysicsWorld::angleDegrees(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? float(cpBodyGetAngle(b->body)) * kRadToDeg : 0.f;
}

void PhysicsWorld::setAngleDegrees(BodyId id, float degrees) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(degrees)) return;
  cpBodySetAngle(b->body, degrees * kDegToRad);
  cpSpaceReindexShapesForBody(impl_->space, b->body);
  wakeBody(b->body);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? toVec(cpBodyGetVelocity(b->body)) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type == BodyType::Static || !finite(velocity)) return;
  cpBodySetVelocity(b->body, toCp(velocity));
}

float PhysicsWorld::angularVelocityDegrees(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? float(cpBodyGetAngularVelocity(b->body)) * kRadToDeg : 0.f;
}

void PhysicsWorld::setAngularVelocityDegrees(BodyId id, float degreesPerSecond) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type == BodyType::Static || !finite(degreesPerSecond)) return;
  cpBodySetAngularVelocity(b->body, degreesPerSecond * kDegToRad);
}

float PhysicsWorld::gravityScale(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->gravityScale : 0.f;
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(scale)) return;
  b->gravityScale = scale;
  wakeBody(b->body);
}

float PhysicsWorld::linearDrag(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->linearDrag : 0.f;
}

void PhysicsWorld::setLinearDrag(BodyId id, float drag) {
  Impl::Body* b = impl_->findBody(id);
  if (b && drag >= 0 && finite(drag)) b->linearDrag = drag;
}

float PhysicsWorld::angularDrag(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->angularDrag : 0.f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float drag) {
  Impl::Body* b = impl_->findBody(id);
  if (b && drag >= 0 && finite(drag)) b->angularDrag = drag;
}

void PhysicsWorld::addForce(BodyId id, Vec2 force) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type != BodyType::Dynamic || !finite(force)) return;
  cpBodyApplyForceAtWorldPoint(b->body, toCp(force), cpBodyLocalToWorld(b->body, cpBodyGetCenterOfGravity(b->body)));
}

void PhysicsWorld::addImpulse(BodyId id, Vec2 impulse) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type != BodyType::Dynamic || !finite(impulse)) return;
  cpBodyApplyImpulseAtWorldPoint(b->body, toCp(impulse),
                                 cpBodyLocalToWorld(b->body, cpBodyGetCenterOfGravity(b->body)));
}

float PhysicsWorld::mass(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b && b->type == BodyType::Dynamic ? float(cpBodyGetMass(b->body)) : 0.f;
}

bool PhysicsWorld::isAwake(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b && b->type != BodyType::Static && !cpBodyIsSleeping(b->body);
}

void PhysicsWorld::wake(BodyId id) {
  if (Impl::Body* b = impl_->findBody(id)) wakeBody(b->body);
}

ColliderId PhysicsWorld::createCollider(BodyId bodyId, const ColliderDef& def) {
  Impl& w = *impl_;
  Impl::Body* b = w.findBody(bodyId);
  if (!b) {
    log::error("physics: collider for an invalid body; create the body first");
    return {};
  }
  if (def.layer >= kLayerCount) {
    log::error("physics: collider layer {} is out of range; use 0..31", def.layer);
    return {};
  }
  if (!(def.density >= 0) || !finite(def.density)) {
    log::error("physics: collider density {} must be zero or more", def.density);
    return {};
  }
  if (def.material.index > w.materials.size()) {
    log::error("physics: collider material {} does not exist; create it with createMaterial", def.material.index);
    return {};
  }

  // Geometry first, so that a degenerate shape leaves nothing behind.
  std::vector<cpVect> verts;
  double area = 0;
  switch (def.shape) {
    case ShapeKind::Circle:
      if (!(def.radius > 0) || !finite(def.radius) || !finite(def.offset)) {
        log::error("physics: circle radius {} must be above zero; collider not made", def.radius);
        return {};
      }
      area = kPi * double(def.radius) * def.radius;
      break;
    case ShapeKind::Box: {
      if (!(def.size.x > 0 && def.size.y > 0) || !finite(def.size) || !finite(def.offset) ||
          !finite(def.angleDegrees)) {
        log::error("physics: box size ({}, {}) must be above zero both ways; collider not made", def.size.x,
                   def.size.y);
        return {};
      }
      const cpTransform t = cpTransformRigid(toCp(def.offset), def.angleDegrees * kDegToRad);
      const double hx = def.size.x / 2.0, hy = def.size.y / 2.0;
      for (cpVect corner : {cpv(-hx, -hy), cpv(hx, -hy), cpv(hx, hy), cpv(-hx, hy)}) {
        verts.push_back(cpTransformPoint(t, corner));
      }
      area = double(def.size.x) * def.size.y;
      break;
    }
    case ShapeKind::Polygon: {
      std::vector<cpVect> input;
      for (Vec2 p : def.points) input.push_back(toCp(p));
      if (!std::all_of(def.points.begin(), def.points.end(), [](Vec2 p) { return finite(p); })) input.clear();
      verts.resize(input.size());
      const int hull = input.empty() ? 0 : cpConvexHull(int(input.size()), input.data(), verts.data(), nullptr, 0);
      verts.resize(std::size_t(hull));
      area = hull >= 3 ? cpAreaForPoly(hull, verts.data(), 0) : 0;
      if (!(area > 1e-9)) {
        log::error("physics: polygon of {} points has no area; give three or more points not on one line",
                   def.points.size());
        return {};
      }
      if (std::size_t(hull) < input.size()) {
        log::warn("physics: polygon of {} points is not convex (or repeats points); using its convex hull of {}",
                  input.size(), hull);
      }
      break;
    }
    case ShapeKind::Chain:
      verts = Impl::chainVertices(def.points, def.loop);
      if (verts.empty()) {
        log::error("physics: chain needs at least two distinct finite points, got {}; collider not made",
                   def.points.size());
        return {};
      }
      break;
  }

  uint32_t index;
  if (!w.freeColliders.empty()) {
    index = w.freeColliders.back();
    w.freeColliders.pop_back();
  } else {
    w.colliders.emplace_back();
    index = uint32_t(w.colliders.size());
  }
  Impl::Collider& c = w.colliders[index - 1];
  c.alive = true;
  c.trigger = def.isTrigger;
  c.enabled = def.enabled;
  c.loop = def.loop;
  c.kind = def.shape;
  c.body = bodyId.index;
  c.layer = def.layer;
  c.material = def.material;
  c.owner = def.owner;
  c.shapes.clear();

  // Every shape is grown by the skin; its mass still comes from the true area.
  switch (def.shape) {
    case ShapeKind::Circle:
      c.shapes.push_back(cpCircleShapeNew(b->body, double(def.radius) + w.skin, toCp(def.offset)));
      w.configure(c.shapes.back(), c, index);
      break;
    case ShapeKind::Box:
    case ShapeKind::Polygon:
      c.shapes.push_back(cpPolyShapeNewRaw(b->body, int(verts.size()), verts.data(), w.skin));
      w.configure(c.shapes.back(), c, index);
      break;
    case ShapeKind::Chain:
      for (std::size_t i = 0; i + 1 < verts.size(); ++i) {
        cpVect prev, next;
        Impl::segmentNeighbours(verts, def.loop, i, prev, next);
        c.shapes.push_back(w.newSegment(b->body, verts[i], verts[i + 1], prev, next, index));
      }
      break;
  }
  if (area > 0 && def.density > 0) cpShapeSetMass(c.shapes.front(), def.density * area);
  b->colliders.push_back(index);
  if (c.enabled) w.addShapes(c);
  return {index, c.generation};
}

void PhysicsWorld::destroyCollider(ColliderId id) {
  if (impl_->findCollider(id)) impl_->destroyCollider(id.index);
}

bool PhysicsWorld::isValid(ColliderId id) const { return impl_->findCollider(id) != nullptr; }

uint64_t PhysicsWorld::owner(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c ? c->owner : 0;
}

BodyId PhysicsWorld::body(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c ? BodyId{c->body, impl_->bodies[c->body - 1].generation} : BodyId{};
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  Impl::Collider* c = impl_->findCollider(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (enabled) {
    impl_->addShapes(*c);
  } else {
    impl_->removeShapes(*c);
  }
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c && c->enabled;
}

bool PhysicsWorld::setChainPoints(ColliderId id, std::span<const Vec2> points) {
  Impl& w = *impl_;
  Impl::Collider* c = w.findCollider(id);
  if (!c || c->kind != ShapeKind::Chain) {
    log::error("physics: setChainPoints needs a live chain collider; create it with ColliderDef::chain");
    return false;
  }
  const std::vector<cpVect> verts = Impl::chainVertices(points, c->loop);
  if (verts.empty()) {
    log::error("physics: chain needs at least two distinct finite points, got {}; points kept", points.size());
    return false;
  }
  cpBody* body = w.bodies[c->body - 1].body;
  const std::size_t count = verts.size() - 1;
  // Reshape the segments that stay so their contacts carry on; add or drop only the difference.
  while (c->shapes.size() > count) {
    cpShape* shape = c->shapes.back();
    c->shapes.pop_back();
    if (c->enabled) cpSpaceRemoveShape(w.space, shape);
    cpShapeFree(shape);
  }
  for (std::size_t i = 0; i < count; ++i) {
    cpVect prev, next;
    Impl::segmentNeighbours(verts, c->loop, i, prev, next);
    if (i < c->shapes.size()) {
      cpShape* shape = c->shapes[i];
      cpSegmentShapeSetEndpoints(shape, verts[i], verts[i + 1]);
      cpSegmentShapeSetNeighbors(shape, prev, next);
      if (c->enabled) cpSpaceReindexShape(w.space, shape);
    } else {
      cpShape* shape = w.newSegment(body, verts[i], verts[i + 1], prev, next, id.index);
      c->shapes.push_back(shape);
      if (c->enabled) cpSpaceAddShape(w.space, shape);
    }
  }
  wakeBody(body);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 uint32_t layerMask) const {
  const Impl& w = *impl_;
  const float length = direction.length();
  if (!(length > 1e-9f) || !finite(direction)) {
    log::warn("physics: raycast with a zero direction finds nothing; pass a direction of non-zero length");
    return {};
  }
  if (!finite(origin) || !(distance >= 0) || !finite(distance)) {
    log::warn("physics: raycast from ({}, {}) over {} is not a finite ray; pass a distance of zero or more",
              origin.x, origin.y, distance);
    return {};
  }
  struct Query {
    const Impl* world;
    uint32_t mask;
    Vec2 origin, dir;
    float distance;
    std::vector<RaycastHit> hits;
  } q{&w, layerMask, origin, direction / length, distance, {}};

  // Shapes are grown by the skin: the query ray is shrunk by as much so hits land on the true surface.
  if (distance > 0) {
    const Vec2 end = origin + q.dir * distance;
    cpSpaceSegmentQuery(
        w.space, toCp(origin), toCp(end), -w.skin, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpVect normal, cpFloat alpha, void* data) {
          Query& query = *static_cast<Query*>(data);
          const uint32_t index = colliderIndexOf(shape);
          const Impl::Collider& c = query.world->colliders[index - 1];
          if (!((query.mask >> c.layer) & 1u)) return;
          RaycastHit hit;
          hit.collider = query.world->idOf(index);
          hit.owner = c.owner;
          hit.fraction = float(alpha);
          hit.distance = float(alpha) * query.distance;
          hit.point = query.origin + query.dir * hit.distance;
          hit.normal = toVec(normal);
          query.hits.push_back(hit);
        },
        &q);
  }
  std::sort(q.hits.begin(), q.hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider.index < y.collider.index;
  });
  std::vector<RaycastHit> result;
  for (uint32_t index : w.containing(origin, layerMask)) {
    RaycastHit hit;
    hit.collider = w.idOf(index);
    hit.owner = w.colliders[index - 1].owner;
    hit.point = origin;
    hit.normal = -q.dir;
    result.push_back(hit);
  }
  for (const RaycastHit& hit : q.hits) {
    const auto seen = [&](const RaycastHit& r) { return r.collider == hit.collider; };
    if (std::none_of(result.begin(), result.end(), seen)) result.push_back(hit);
  }
  return result;
}

std::vector<OverlapHit> PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) const {
  const Impl& w = *impl_;
  if (!finite(point)) return {};
  std::vector<OverlapHit> result;
  for (uint32_t index : w.containing(point, layerMask)) result.push_back({w.idOf(index), w.colliders[index - 1].owner});
  return result;
}

}  // namespace engine
