// The world's side of the drop solver: which bodies are drops, moving them between Chipmunk and the
// solver, the shapes they meet each step, their contact events and queries.
#include "engine/physics/internal/world_impl.h"

namespace engine {

// A drop has one position in the solver, used as both body position and circle centre, so any
// collider offset rules a body out. The size test comes first because front() needs a non-empty
// list.
bool PhysicsWorld::Impl::solvedAsDrop(const Body& b) const {
  if (!dropsApart || b.type != BodyType::Dynamic || b.colliders.size() != 1) return false;
  const Collider& c = colliders[b.colliders.front()];
  return c.kind == ShapeKind::Circle && !c.trigger && c.enabled && c.layer == dropLayer && c.offset == Vec2{};
}

void PhysicsWorld::Impl::refreshDrop(uint32_t body) {
  const Body& b = bodies[body];
  const bool wanted = solvedAsDrop(b);
  // Nothing happens when the body is already on the right side, so this can be called after any
  // change.
  if (wanted == (b.drop != kNotDrop)) return;
  if (wanted) {
    makeDrop(body);
  } else {
    unmakeDrop(body);
  }
}

void PhysicsWorld::Impl::makeDrop(uint32_t body) {
  Body& b = bodies[body];
  const uint32_t index = b.colliders.front();
  Collider& c = colliders[index];
  // Contacts the circle had in Chipmunk end here; the solver reports its own from the next step.
  removeShapes(c);
  // A drop leaves the obstacle list, since drops meet each other inside the solver rather than as
  // shapes.
  setSolid(index, false);
  cpSpaceRemoveBody(space, b.body);
  float mass = float(c.density * kPi * c.radius * c.radius);
  // The negated test also catches NaN, so a zero, negative or NaN mass becomes 1.
  if (!(mass > 0)) mass = 1;
  c.drop = true;
  // The Chipmunk body is out of the space but still exists in its slot, so its position and
  // velocity can still be read.
  b.drop = drops.add(toVec(cpBodyGetPosition(b.body)), toVec(cpBodyGetVelocity(b.body)), c.radius, mass, b.gravityScale,
                     b.linearDrag, index, body, bodies.idOf(body).generation, b.owner);
}

// Hands pose and velocity back to Chipmunk. destroyCollider passes withShape as false because the
// shape is about to be freed.
void PhysicsWorld::Impl::unmakeDrop(uint32_t body, bool withShape) {
  Body& b = bodies[body];
  if (b.drop == kNotDrop) return;
  const uint32_t index = b.colliders.front();
  Collider& c = colliders[index];
  endDropTouches(index);
  // The solver's state is copied out before remove() gives up the entry and b.drop is reset.
  cpBodySetPosition(b.body, toCp(drops.position(b.drop)));
  cpBodySetVelocity(b.body, toCp(drops.velocity(b.drop)));
  cpBodySetAngle(b.body, 0);
  drops.remove(b.drop);
  b.drop = kNotDrop;
  c.drop = false;
  cpSpaceAddBody(space, b.body);
  setSolid(index, true);
  if (withShape && c.enabled) addShapes(c);
  fixMass(b);
}

void PhysicsWorld::Impl::setSolid(uint32_t collider, bool solid) {
  // The binary search relies on the list being sorted; inserting at the found place keeps it so,
  // and a repeated call changes nothing.
  const auto at = std::lower_bound(solidColliders.begin(), solidColliders.end(), collider);
  const bool present = at != solidColliders.end() && *at == collider;
  if (solid && !present) solidColliders.insert(at, collider);
  if (!solid && present) solidColliders.erase(at);
}

void PhysicsWorld::Impl::endDropTouches(uint32_t collider) {
  if (dropTouches.empty()) return;
  // Erasing keeps the remaining touches in key order, which the merge in stepDrops needs, and a
  // touch ended here cannot exit a second time there.
  std::erase_if(dropTouches, [&](const ParticleLiquid::Touch& t) {
    const uint32_t a = uint32_t(t.key >> 32), b = uint32_t(t.key);
    if (a != collider && b != collider) return false;
    out().push_back(pairEvent(t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, a, b));
    return true;
  });
}

void PhysicsWorld::Impl::stepDrops(float dt) {
  // Closes the gaps left by removed drops before solving, and rewrites the index each shifted body
  // holds.
  drops.compact([&](uint32_t body, uint32_t index) { bodies[body].drop = index; });
  // Every enabled shape of a layer the drops meet, where its body stands after Chipmunk's step.
  obstacles.clear();
  for (uint32_t index : solidColliders) {
    const Collider& c = colliders[index];
    // Both layers must accept each other: the drop layer's mask needs the collider's bit, and the
    // collider's mask the drop layer's.
    if (!c.enabled || !((layerMasks[dropLayer] >> c.layer) & 1u) || !((layerMasks[c.layer] >> dropLayer) & 1u))
      continue;
    cpBody* body = bodies[c.body].body;
    for (cpShape* shape : c.shapes) {
      cpShapeUpdate(shape, body->transform);
      obstacles.push_back({shape, cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC ? body : nullptr, index, c.trigger});
    }
  }
  drops.step(dt, gravity, (layerMasks[dropLayer] >> dropLayer) & 1u, obstacles);

  // What started and stopped touching since the last step; triggers also hear every step they overlap.
  const std::vector<ParticleLiquid::Touch>& now = drops.touches();
  // Merges two lists sorted by key. With old keys 5, 8 and new keys 8, 9, key 5 exits, 8 continues
  // and 9 enters.
  std::size_t i = 0, j = 0;
  auto enter = [&](const ParticleLiquid::Touch& t) {
    ContactEvent e = pairEvent(t.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter,
                               uint32_t(t.key >> 32), uint32_t(t.key));
    if (!t.trigger) {
      e.point = t.point;
      e.normal = t.normal;
      e.relativeSpeed = t.relativeSpeed;
    }
    stepEvents.push_back(e);
  };
  auto exit = [&](const ParticleLiquid::Touch& t) {
    stepEvents.push_back(pairEvent(t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit,
                                   uint32_t(t.key >> 32), uint32_t(t.key)));
  };
  while (i < dropTouches.size() || j < now.size()) {
    if (j == now.size() || (i < dropTouches.size() && dropTouches[i].key < now[j].key)) {
      exit(dropTouches[i++]);
    } else if (i == dropTouches.size() || now[j].key < dropTouches[i].key) {
      enter(now[j++]);
    } else {
      // A continuing solid contact reports nothing.
      if (now[j].trigger)
        stepEvents.push_back(pairEvent(ContactKind::TriggerStay, uint32_t(now[j].key >> 32), uint32_t(now[j].key)));
      ++i, ++j;
    }
  }
  // Kept as the baseline the next step compares against.
  dropTouches.assign(now.begin(), now.end());
}

// Expects dir to have unit length. Hits are appended in solver order, not by distance.
void PhysicsWorld::Impl::addDropHits(Vec2 origin, Vec2 dir, float distance, uint32_t mask,
                                     std::vector<RaycastHit>& hits) const {
  if (!((mask >> dropLayer) & 1u)) return;
  for (uint32_t i = 0; i < drops.size(); ++i) {
    // Removed drops keep their entry until compact(), so they must be skipped.
    if (!drops.live(i)) continue;
    // Where the ray first meets the circle, from outside it (a drop around the origin is found by
    // containing()).
    const Vec2 toCentre = drops.position(i) - origin;
    const float r = drops.radius(i);
    const float along = toCentre.dot(dir);
    const float aside2 = toCentre.dot(toCentre) - along * along;
    if (aside2 > r * r || toCentre.dot(toCentre) <= r * r) continue;
    // For a ray from (0, 0) along (1, 0) and a drop of radius 5 at (5, 3), along is 5 and aside2
    // is 9, so t = 5 - 4 = 1.
    const float t = along - std::sqrt(r * r - aside2);
    if (t < 0 || t > distance) continue;
    RaycastHit hit;
    const uint32_t collider = drops.collider(i);
    hit.collider = idOf(collider);
    hit.owner = colliders[collider].owner;
    hit.distance = t;
    // A zero-length ray would otherwise divide by zero.
    hit.fraction = distance > 0 ? t / distance : 0;
    hit.point = origin + dir * t;
    hit.normal = (hit.point - drops.position(i)) / r;
    hits.push_back(hit);
  }
}

void PhysicsWorld::Impl::addDropsContaining(Vec2 point, uint32_t mask, std::vector<uint32_t>& inside) const {
  if (!((mask >> dropLayer) & 1u)) return;
  for (uint32_t i = 0; i < drops.size(); ++i) {
    if (!drops.live(i)) continue;
    const Vec2 d = point - drops.position(i);
    // The rim counts as inside. The stored radius excludes the skin, so none is subtracted here;
    // containing() sorts the result afterwards.
    if (d.dot(d) <= drops.radius(i) * drops.radius(i)) inside.push_back(drops.collider(i));
  }
}

}  // namespace engine
