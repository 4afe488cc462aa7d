// Queries against the world: rays and points.
#include "engine/physics/internal/world_impl.h"

namespace engine {

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 uint32_t layerMask) const {
  const Impl& w = *impl_;
  const float length = direction.length();
  // Written as !(length > ...) so that a NaN length is caught as well.
  if (!(length > 1e-9f) || !finite(direction)) {
    log::warn("physics: raycast with a zero direction finds nothing; pass a direction of non-zero length");
    return {};
  }
  if (!finite(origin) || !(distance >= 0) || !finite(distance)) {
    log::warn("physics: raycast from ({}, {}) over {} is not a finite ray; pass a distance of zero or more", origin.x,
              origin.y, distance);
    return {};
  }
  struct Query {
    const Impl* world;
    uint32_t mask;
    Vec2 origin, dir;
    float distance;
    // The direction is normalised here, so a distance along it is in world units whatever length
    // the caller passed.
    std::vector<RaycastHit> hits;
  } q{&w, layerMask, origin, direction / length, distance, {}};

  // Shapes are grown by the skin: the query ray is shrunk by as much so hits land on the true surface.
  if (distance > 0) {
    const Vec2 end = origin + q.dir * distance;
    // Chipmunk takes a plain function pointer, so the lambda captures nothing and gets its state
    // through `data`. Its filter lets every shape through, and the layer mask is applied in the
    // callback.
    cpSpaceSegmentQuery(
        w.space, toCp(origin), toCp(end), -w.skin, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpVect normal, cpFloat alpha, void* data) {
          Query& query = *static_cast<Query*>(data);
          const uint32_t index = colliderIndexOf(shape);
          const Impl::Collider& c = query.world->colliders[index];
          if (!((query.mask >> c.layer) & 1u)) return;
          RaycastHit hit;
          hit.collider = query.world->idOf(index);
          hit.owner = c.owner;
          hit.fraction = float(alpha);
          // Alpha is the fraction of the segment covered: 0.25 on a ray of 8 units is a hit at
          // distance 2.
          hit.distance = float(alpha) * query.distance;
          hit.point = query.origin + query.dir * hit.distance;
          hit.normal = toVec(normal);
          query.hits.push_back(hit);
        },
        &q);
    w.addDropHits(origin, q.dir, distance, layerMask, q.hits);
  }
  std::sort(q.hits.begin(), q.hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider.index < y.collider.index;
  });
  std::vector<RaycastHit> result;
  // Colliders around the origin go in first, at distance 0, so a later hit on their outline is
  // dropped as already seen.
  for (uint32_t index : w.containing(origin, layerMask)) {
    RaycastHit hit;
    hit.collider = w.idOf(index);
    hit.owner = w.colliders[index].owner;
    hit.point = origin;
    hit.normal = -q.dir;
    result.push_back(hit);
  }
  for (const RaycastHit& hit : q.hits) {
    const auto seen = [&](const RaycastHit& r) { return r.collider == hit.collider; };
    // A collider made of several shapes, such as a chain, can be hit more than once. The hits are
    // sorted by now, so the one kept is the nearest.
    if (std::none_of(result.begin(), result.end(), seen)) result.push_back(hit);
  }
  return result;
}

std::vector<OverlapHit> PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) const {
  const Impl& w = *impl_;
  if (!finite(point)) return {};
  std::vector<OverlapHit> result;
  for (uint32_t index : w.containing(point, layerMask)) result.push_back({w.idOf(index), w.colliders[index].owner});
  return result;
}

}  // namespace engine
