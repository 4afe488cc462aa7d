// Inside engine_physics only: the drops' own solver. The world hands it the drops (dynamic bodies
// whose one collider is a solid circle on the drop layer) and, each step, the Chipmunk shapes they may
// meet; it moves the drops, pushes them out of those shapes, gives dynamic shapes' bodies the
// impulse back, and reports which drops touch what.
//
// A liquid rather than a heap of balls: besides keeping drops from sinking into each other, the drops
// push on every neighbour within two touching distances by how crowded each is (a pressure), so the
// pile has no grip on itself and flows level; rigid circles in a pile lock into slopes. Everything is
// kept as arrays by drop, and neighbours are found once a step through a uniform grid filled by a
// counting sort: a step of 3000 drops reads a few hundred kilobytes in order instead of Chipmunk's
// bodies, shapes and arbiters.
#pragma once

#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine::physics_internal {

class ParticleLiquid {
 public:
  struct Settings {
    int substeps = 3;
    float skin = 0.002f;  // drops touch (for events) within two skins, as Chipmunk's shapes do
  };
  // A shape the drops meet this step. A dynamic body gets the impulse of the drops it pushes.
  struct Obstacle {
    const cpShape* shape = nullptr;
    cpBody* dynamicBody = nullptr;  // null for static and kinematic bodies
    uint32_t collider = 0;
    bool trigger = false;
  };
  // A drop and a collider (another drop's, or an obstacle's) touching at the end of the step.
  struct Touch {
    uint64_t key = 0;    // (lower collider index << 32) | higher
    Vec2 point, normal;  // the normal points from the lower collider index to the higher
    float relativeSpeed = 0;
    bool trigger = false;
  };

  explicit ParticleLiquid(const Settings& settings) : settings_(settings) {}

  // Drops are kept in the order they were added; an index stays valid until compact().
  // The body's index, generation and owner are kept for the world's list of moved bodies.
  uint32_t add(Vec2 position, Vec2 velocity, float radius, float mass, float gravityScale, float drag,
               uint32_t collider, uint32_t body, uint32_t bodyGeneration, uint64_t owner);
  // Marks the drop gone; compact() closes the gaps before the next step.
  void remove(uint32_t drop);
  // Calls moved(body, newIndex) for every drop whose index changes.
  template <class Moved>
  void compact(Moved moved);
  std::size_t size() const { return x_.size(); }

  Vec2 position(uint32_t i) const { return {x_[i], y_[i]}; }
  void setPosition(uint32_t i, Vec2 p) { x_[i] = p.x, y_[i] = p.y; }
  Vec2 velocity(uint32_t i) const { return {vx_[i], vy_[i]}; }
  void setVelocity(uint32_t i, Vec2 v) { vx_[i] = v.x, vy_[i] = v.y; }
  float radius(uint32_t i) const { return radius_[i]; }
  float mass(uint32_t i) const { return invMass_[i] > 0 ? 1 / invMass_[i] : 0; }
  void setGravityScale(uint32_t i, float scale) { gravityScale_[i] = scale; }
  void setDrag(uint32_t i, float drag) { drag_[i] = drag; }
  void addForce(uint32_t i, Vec2 f) { fx_[i] += f.x, fy_[i] += f.y; }
  uint32_t collider(uint32_t i) const { return collider_[i]; }
  uint32_t body(uint32_t i) const { return body_[i]; }
  uint32_t bodyGeneration(uint32_t i) const { return bodyGeneration_[i]; }
  uint64_t owner(uint32_t i) const { return owner_[i]; }
  bool live(uint32_t i) const { return body_[i] != 0; }

  // Advances the drops by dt under gravity against the obstacles (drops collide with each other when
  // dropsCollide), then fills touches() sorted by key.
  void step(float dt, Vec2 gravity, bool dropsCollide, std::span<const Obstacle> obstacles);
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  struct DropPair {
    uint32_t i, j;
  };
  // Neighbour pairs as arrays by pair, so their arithmetic runs four pairs at a time; all of one
  // drop's pairs (as i) come one after the other.
  struct Pairs {
    std::vector<uint32_t> i, j;
    // Fixed between searches: touching distance, 1 / (reach in touching distances x touching), and
    // the share of a push that moves i (its inverse mass over the pair's).
    std::vector<float> touching, inverseReach, share;
    // At each pressure pass: 1 - distance / reach, and the direction from i to j.
    std::vector<float> closeness, nx, ny;
    std::size_t size() const { return i.size(); }
    void clear() { i.clear(), j.clear(); }
  };
  struct Candidate {  // a drop near an obstacle's box this step
    uint32_t drop, obstacle;
  };
  // Pairs closer than (reach + margin) touching distances. With reorder, first puts the drops in
  // the order of their cells (true when it did), which permute(true) undoes at the end of the step.
  bool findPairs(float reach, float margin, bool reorder);
  void permute(bool back);
  void relax(float dt);
  // weight_: each drop's inverse mass, less the deeper it lies along gravity.
  void weigh(Vec2 gravity, float perDiameter);
  void separate();
  // Whether the two moved alike at the start of the substep.
  bool restingPair(uint32_t i, uint32_t j) const;
  void collide(std::span<const Obstacle> obstacles, float h);
  void findCandidates(std::span<const Obstacle> obstacles, float dt);
  void report(bool dropsCollide, std::span<const Obstacle> obstacles);

  Settings settings_;
  // One entry per drop.
  std::vector<float> x_, y_, vx_, vy_, px_, py_, fx_, fy_, radius_, invMass_, gravityScale_, drag_;
  std::vector<uint32_t> collider_, body_, bodyGeneration_;  // body 0: removed
  std::vector<uint64_t> owner_;
  std::size_t removed_ = 0;
  // Per step or substep.
  std::vector<float> density_, nearDensity_, ux_, uy_, weight_;
  std::vector<uint32_t> cellStart_, cellFill_, cellOf_, sorted_;
  std::vector<float> sx_, sy_, sr_;  // position and reach in cell order
  std::vector<uint32_t> order_;      // the drops' order before the step, when reordered
  std::vector<uint64_t> found_;      // the search's pairs: (drop << 32) | place in cell order
  std::vector<float> floatScratch_;
  std::vector<uint32_t> indexScratch_;
  std::vector<uint64_t> ownerScratch_;
  Pairs pairs_;
  std::vector<DropPair> closePairs_;  // the near ones of pairs_, found by relax
  std::vector<Candidate> candidates_;
  std::vector<cpBB> boxes_;  // the obstacles' bounding boxes this step
  std::vector<Touch> touches_, touchScratch_;
};

template <class Moved>
void ParticleLiquid::compact(Moved moved) {
  if (removed_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < x_.size(); ++i) {
    if (body_[i] == 0) continue;
    if (out != i) {
      for (std::vector<float>* v :
           {&x_, &y_, &vx_, &vy_, &px_, &py_, &fx_, &fy_, &radius_, &invMass_, &gravityScale_, &drag_})
        (*v)[out] = (*v)[i];
      collider_[out] = collider_[i];
      body_[out] = body_[i];
      bodyGeneration_[out] = bodyGeneration_[i];
      owner_[out] = owner_[i];
      moved(body_[out], uint32_t(out));
    }
    ++out;
  }
  for (std::vector<float>* v :
       {&x_, &y_, &vx_, &vy_, &px_, &py_, &fx_, &fy_, &radius_, &invMass_, &gravityScale_, &drag_})
    v->resize(out);
  collider_.resize(out);
  body_.resize(out);
  bodyGeneration_.resize(out);
  owner_.resize(out);
  removed_ = 0;
}

}  // namespace engine::physics_internal
