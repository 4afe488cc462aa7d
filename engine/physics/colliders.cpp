// Colliders: the shapes of each kind, chains (one segment a side) and their points, enabling.
#include "engine/physics/internal/world_impl.h"

namespace engine {

// The builders only fill in a definition and check nothing; createCollider does the checking. It
// switches on the shape, so a size set on a circle goes unread.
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

// Refusals log an error and return a default id before a slot is taken, so the storage holds
// finished colliders only. Geometry is worked out in the body's own space, then the record is
// filled, and last the shapes are made and joined to the body.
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
  // Written as a negated test so that NaN, which fails every comparison, is refused as well. Zero
  // passes and leaves the shape without mass.
  if (!(def.density >= 0) || !finite(def.density)) {
    log::error("physics: collider density {} must be zero or more", def.density);
    return {};
  }
  // Indices count from one: with three materials 1 to 3 pass and 4 is refused. Index 0 passes even
  // when none exist.
  if (def.material.index > w.materials.size()) {
    log::error("physics: collider material {} does not exist; create it with createMaterial", def.material.index);
    return {};
  }

  // A drop given a second collider is a drop no more.
  w.unmakeDrop(bodyId.index);

  // Geometry first, so that a degenerate shape leaves nothing behind.
  std::vector<cpVect> verts;
  // Stays zero for a chain, which therefore gets no mass below.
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
      // Turns the corners first and shifts them after, so the box spins about its own centre and
      // not the body's origin. With size (4, 2), offset (10, 0) and 90 degrees, corner (2, -1)
      // turns to (1, 2) and lands at (11, 2).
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
      // One point that is not finite empties the whole input; the hull is then 0 and the area test
      // below refuses the polygon.
      if (!std::all_of(def.points.begin(), def.points.end(), [](Vec2 p) { return finite(p); })) input.clear();
      // One spare slot: Chipmunk's hull reduction reads one vertex past the last.
      verts.resize(input.size() + 1);
      const int hull = input.empty() ? 0 : cpConvexHull(int(input.size()), input.data(), verts.data(), nullptr, 0);
      verts.resize(std::size_t(hull));
      area = hull >= 3 ? cpAreaForPoly(hull, verts.data(), 0) : 0;
      if (!(area > 1e-9)) {
        log::error("physics: polygon of {} points has no area; give three or more points not on one line",
                   def.points.size());
        return {};
      }
      // A square with a fifth point at its centre gives a hull of 4 from 5 points: the collider is
      // still made, with a warning.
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

  const SlotId slot = w.colliders.add();
  const uint32_t index = slot.index;
  Impl::Collider& c = w.colliders[index];
  c.trigger = def.isTrigger;
  c.enabled = def.enabled;
  c.loop = def.loop;
  c.kind = def.shape;
  c.body = bodyId.index;
  c.layer = def.layer;
  c.material = def.material;
  c.owner = def.owner;
  c.radius = def.radius;
  c.density = def.density;
  c.offset = def.offset;

  // Every shape is grown by the skin; its mass still comes from the true area.
  switch (def.shape) {
    case ShapeKind::Circle:
      // The circle is initialised inside the collider's own record, not on the heap, so the record
      // must keep its address for as long as the shape is in use.
      c.shapes.push_back(&cpCircleShapeInit(&c.circle, b->body, double(def.radius) + w.skin, toCp(def.offset))->shape);
      w.configure(c.shapes.back(), c, index);
      break;
    case ShapeKind::Box:
    case ShapeKind::Polygon:
      // The raw call neither builds a hull nor applies a transform, so the vertices must already
      // be convex, counter-clockwise and in body space, as both cases above leave them.
      c.shapes.push_back(cpPolyShapeNewRaw(b->body, int(verts.size()), verts.data(), w.skin));
      w.configure(c.shapes.back(), c, index);
      break;
    case ShapeKind::Chain:
      for (std::size_t i = 0; i + 1 < verts.size(); ++i) {
        cpVect prev, next;
        // Neighbours tell Chipmunk how the chain runs on past each end, so that bodies sliding
        // along it don't catch on the joints.
        Impl::segmentNeighbours(verts, def.loop, i, prev, next);
        c.shapes.push_back(w.newSegment(b->body, verts[i], verts[i + 1], prev, next, index));
      }
      break;
  }
  // The front shape is enough, as a circle, box or polygon has just one. A 2 by 3 box of density
  // 0.5 weighs 3, whatever the skin adds to its outline.
  if (area > 0 && def.density > 0) cpShapeSetMass(c.shapes.front(), def.density * area);
  b->colliders.push_back(index);
  // A disabled collider still owns its shapes; they just stay out of the space until setEnabled
  // adds them.
  if (c.enabled) w.addShapes(c);
  w.setSolid(index, true);
  w.refreshDrop(bodyId.index);
  return {index, slot.generation};
}

void PhysicsWorld::destroyCollider(ColliderId id) {
  if (impl_->findCollider(id)) impl_->destroyCollider(id.index);
}

bool PhysicsWorld::isValid(ColliderId id) const { return impl_->findCollider(id) != nullptr; }

// Zero can mean an unknown collider or an owner of 0; isValid tells the two apart.
uint64_t PhysicsWorld::owner(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c ? c->owner : 0;
}

// The collider keeps just the body's slot index, so the full id is rebuilt here.
BodyId PhysicsWorld::body(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c ? impl_->bodyIdOf(c->body) : BodyId{};
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  Impl::Collider* c = impl_->findCollider(id);
  // Leaving early when nothing changes also keeps shapes from being added to the space, or removed
  // from it, twice.
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (c->drop) {
    impl_->unmakeDrop(c->body);  // a disabled drop falls on as a bare body
    return;
  }
  if (enabled) {
    impl_->addShapes(*c);
  } else {
    impl_->removeShapes(*c);
    impl_->endDropTouches(id.index);
  }
  impl_->refreshDrop(c->body);
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
  const Impl::Collider* c = impl_->findCollider(id);
  return c && c->enabled;
}

// The new points are checked before anything is touched, so a refused call leaves the chain as it
// was. Whether it loops was settled at creation and can't be changed here.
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
  cpBody* body = w.bodies[c->body].body;
  // Segment i joins vertices i and i + 1. Going from 5 vertices to 3 takes the segments from 4 to
  // 2: the last two are freed and the first two reshaped.
  const std::size_t count = verts.size() - 1;
  // Reshape the segments that stay so their contacts carry on; add or drop only the difference.
  while (c->shapes.size() > count) {
    cpShape* shape = c->shapes.back();
    c->shapes.pop_back();
    // A shape must leave the space before it is freed, and a disabled chain's shapes aren't in it.
    if (c->enabled) cpSpaceRemoveShape(w.space, shape);
    cpShapeFree(shape);
  }
  for (std::size_t i = 0; i < count; ++i) {
    cpVect prev, next;
    Impl::segmentNeighbours(verts, c->loop, i, prev, next);
    if (i < c->shapes.size()) {
      cpShape* shape = c->shapes[i];
      cpSegmentShapeSetEndpoints(shape, verts[i], verts[i + 1]);
      // Kept segments need new neighbours too, since the points beside them may have moved.
      cpSegmentShapeSetNeighbors(shape, prev, next);
      // The space finds shapes by their stored bounds, which would otherwise still be those of the
      // old endpoints.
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

}  // namespace engine
