// The drops' solver: position-based substeps, each one moves the drops, finds neighbour pairs
// through a grid, spreads the crowding of each drop to its neighbours as a pressure, keeps drops
// from sinking into each other, and pushes them out of the shapes they meet.
#include "engine/physics/internal/drop_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_internal {
namespace {

// Tuned on the game's pours (bench_gameplay --look) for a pile that keeps its volume (nearest
// neighbours at 0.9 of touching and more) yet sloshes about as far as Chipmunk's drops.
//
// Drops push on neighbours within kReach touching distances: the farther the reach, the smoother
// the pressure and the freer the flow, but pairs grow with its square.
constexpr float kReach = 1.8f;
// The pressure works towards this share of a touching hexagonal pile's crowding, so the surface
// drops stand a little apart and the deep ones are pressed closer.
constexpr float kRestShare = 0.6f;
// Per second squared: how hard crowding pushes, and how hard very near neighbours push whatever the
// crowding (the stiffer, the less a deep pile sinks; stable up to about 0.2 / substep^2).
constexpr float kStiffness = 5000;
constexpr float kNearStiffness = 8000;
// Below the rest crowding drops pull on each other, up to this share of it, so the stream and the
// surface hold together in small globules instead of scattering as a spray.
constexpr float kTension = 0.3f;
// No two drops come closer than this share of touching.
constexpr float kFloor = 0.94f;
// Weight grows by e^kHeightMass a diameter of depth when drops are kept apart, so the pile carries
// itself in one pass instead of sinking slowly.
constexpr float kHeightMass = 0.2f;
// The most that one pair pushes its two drops apart in a substep, in touching distances.
constexpr float kMostPush = 0.1f;
// Drops closer than kDeep of touching that hardly move against each other were made inside each
// other: they are parted without the push becoming speed.
constexpr float kDeep = 0.7f;
constexpr float kDeepCloseness = 1 - kDeep / kReach;
constexpr float kRestingSpeed = 0.5f;  // world units per second
// Pairs nearer than this many touching distances when the pressure is worked out are the ones kept
// apart and reported as touching for the rest of the substep: no pass moves two drops that much
// closer, and it leaves out the farther rings of neighbours, two thirds of the pairs.
constexpr float kClose = 1.3f;

// Neighbours are looked for every kSearchEvery substeps (once a step at the game's three),
// kMargin touching distances farther than they reach, so drops that close in meanwhile still find
// each other.
constexpr int kSearchEvery = 3;
constexpr float kMargin = 0.25f;
// Passes a substep that keep drops apart: with two, three substeps hold the pile up as well as
// four did with one, for less.
constexpr int kSeparations = 2;

// The crowding of a drop in a hexagonal pile where every neighbour touches: what the pressure
// works towards.
float restDensity(float reach) {
  float density = 0;
  for (float ring : {1.f, std::sqrt(3.f), 2.f}) {
    const float a = std::max(0.f, 1 - ring / reach);
    density += 6 * a * a;
  }
  return density;
}

// A stable radix sort by key, a byte a pass over the bytes in which keys differ: a few thousand
// touches a step sort several times faster than by comparison.
void sortByKey(std::vector<ParticleLiquid::Touch>& touches, std::vector<ParticleLiquid::Touch>& scratch) {
  if (touches.size() < 2) return;
  uint64_t differ = 0;
  for (const ParticleLiquid::Touch& t : touches) differ |= t.key ^ touches.front().key;
  scratch.resize(touches.size());
  for (int shift = 0; shift < 64; shift += 8) {
    if (((differ >> shift) & 0xffu) == 0) continue;
    std::array<uint32_t, 257> start{};
    for (const ParticleLiquid::Touch& t : touches) ++start[((t.key >> shift) & 0xffu) + 1];
    for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
    for (const ParticleLiquid::Touch& t : touches) scratch[start[(t.key >> shift) & 0xffu]++] = t;
    touches.swap(scratch);
  }
}

// Appends (mine | b) for every b in [from, to) within reach of a, reach being the sum of the two
// entries of r: four candidates at a time where SSE is there. Every candidate is written and only
// the near ones are kept: the test is a coin toss that a branch would mispredict half the time.
// Reads up to three entries past `to`.
std::size_t nearOnes(const float* x, const float* y, const float* r, uint32_t a, uint64_t mine, uint32_t from,
                     uint32_t to, uint64_t* out, std::size_t found) {
#if defined(__SSE2__)
  const __m128 xa = _mm_set1_ps(x[a]), ya = _mm_set1_ps(y[a]), ra = _mm_set1_ps(r[a]);
  for (uint32_t b = from; b < to; b += 4) {
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(x + b), xa), dy = _mm_sub_ps(_mm_loadu_ps(y + b), ya);
    const __m128 within = _mm_add_ps(ra, _mm_loadu_ps(r + b));
    const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    unsigned near = unsigned(_mm_movemask_ps(_mm_cmplt_ps(d2, _mm_mul_ps(within, within))));
    if (to - b < 4) near &= (1u << (to - b)) - 1;
    for (uint32_t lane = 0; lane < 4; ++lane) {
      out[found] = mine | (b + lane);
      found += (near >> lane) & 1u;
    }
  }
#else
  for (uint32_t b = from; b < to; ++b) {
    const float dx = x[b] - x[a], dy = y[b] - y[a], within = r[a] + r[b];
    out[found] = mine | b;
    found += dx * dx + dy * dy < within * within;
  }
#endif
  return found;
}

}  // namespace

uint32_t ParticleLiquid::add(Vec2 position, Vec2 velocity, float radius, float mass, float gravityScale, float drag,
                             uint32_t collider, uint32_t body, uint32_t bodyGeneration, uint64_t owner) {
  x_.push_back(position.x);
  y_.push_back(position.y);
  vx_.push_back(velocity.x);
  vy_.push_back(velocity.y);
  px_.push_back(position.x);
  py_.push_back(position.y);
  fx_.push_back(0);
  fy_.push_back(0);
  radius_.push_back(radius);
  invMass_.push_back(mass > 0 ? 1 / mass : 1);
  gravityScale_.push_back(gravityScale);
  drag_.push_back(drag);
  collider_.push_back(collider);
  body_.push_back(body);
  bodyGeneration_.push_back(bodyGeneration);
  owner_.push_back(owner);
  return uint32_t(x_.size() - 1);
}

void ParticleLiquid::remove(uint32_t drop) {
  body_[drop] = 0;
  collider_[drop] = 0;
  ++removed_;
}

void ParticleLiquid::step(float dt, Vec2 gravity, bool dropsCollide, std::span<const Obstacle> obstacles) {
  const std::size_t n = x_.size();
  touches_.clear();
  if (n == 0) return;
  const int substeps = std::max(1, settings_.substeps);
  const float h = dt / float(substeps);
  density_.resize(n);
  nearDensity_.resize(n);
  ux_.resize(n);
  uy_.resize(n);
  bool reordered = false;
  for (int s = 0; s < substeps; ++s) {
    for (std::size_t i = 0; i < n; ++i) {
      ux_[i] = vx_[i];
      uy_[i] = vy_[i];
      float vx = vx_[i] + (gravity.x * gravityScale_[i] + fx_[i] * invMass_[i]) * h;
      float vy = vy_[i] + (gravity.y * gravityScale_[i] + fy_[i] * invMass_[i]) * h;
      if (drag_[i] > 0) {
        const float slow = 1 / (1 + drag_[i] * h);
        vx *= slow;
        vy *= slow;
      }
      // No drop moves more than its diameter in a substep, so none skips a neighbour or a wall.
      float mx = vx * h, my = vy * h;
      const float most = 2 * radius_[i], moved = std::sqrt(mx * mx + my * my);
      if (moved > most) {
        mx *= most / moved;
        my *= most / moved;
      }
      px_[i] = x_[i];
      py_[i] = y_[i];
      x_[i] += mx;
      y_[i] += my;
    }
    // The first search also puts the drops in the order of their cells for the rest of the step.
    if (dropsCollide && s % kSearchEvery == 0) reordered |= findPairs(kReach, s + 1 < substeps ? kMargin : 0, s == 0);
    if (!dropsCollide) pairs_.clear(), closePairs_.clear();
    if (s == 0) findCandidates(obstacles, dt);
    if (dropsCollide) {
      relax(h);
      weigh(gravity, kHeightMass);
      for (int pass = 0; pass < kSeparations; ++pass) separate();
    }
    collide(obstacles, h);
    for (std::size_t i = 0; i < n; ++i) {
      vx_[i] = (x_[i] - px_[i]) / h;
      vy_[i] = (y_[i] - py_[i]) / h;
    }
  }
  std::fill(fx_.begin(), fx_.end(), 0.f);
  std::fill(fy_.begin(), fy_.end(), 0.f);
  report(dropsCollide, obstacles);
  if (reordered) permute(true);
}

bool ParticleLiquid::findPairs(float reach, float margin, bool reorder) {
  const std::size_t n = x_.size();
  pairs_.clear();
  float maxRadius = 0;
  float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
  for (std::size_t i = 0; i < n; ++i) {
    if (body_[i] == 0) continue;
    maxRadius = std::max(maxRadius, radius_[i]);
    left = std::min(left, x_[i]);
    right = std::max(right, x_[i]);
    bottom = std::min(bottom, y_[i]);
    top = std::max(top, y_[i]);
  }
  if (!(maxRadius > 0)) return false;
  // Cells as wide as the farthest reach, so every pair lies in one cell or two side by side; wider
  // when the drops are spread so far that the grid would outgrow them.
  float cell = reach * 2 * maxRadius + 2 * margin * maxRadius;
  const float area = (right - left + cell) * (top - bottom + cell);
  const float cellsAtMost = float(std::max<std::size_t>(4096, 8 * n));
  if (area / (cell * cell) > cellsAtMost) cell = std::sqrt(area / cellsAtMost);
  const int columns = int((right - left) / cell) + 1, rows = int((top - bottom) / cell) + 1;
  const std::size_t cells = std::size_t(columns) * std::size_t(rows);
  cellStart_.assign(cells + 1, 0);
  cellOf_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (body_[i] == 0) {
      cellOf_[i] = uint32_t(cells);
      continue;
    }
    const int cx = std::min(columns - 1, int((x_[i] - left) / cell));
    const int cy = std::min(rows - 1, int((y_[i] - bottom) / cell));
    cellOf_[i] = uint32_t(cy * columns + cx);
    ++cellStart_[cellOf_[i]];
  }
  // Counting sort: cellStart_[c] becomes where cell c's drops begin in sorted_.
  uint32_t sum = 0;
  for (std::size_t c = 0; c <= cells; ++c) {
    const uint32_t count = cellStart_[c];
    cellStart_[c] = sum;
    sum += count;
  }
  sorted_.resize(sum);
  cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    if (cellOf_[i] < cells) sorted_[cellFill_[cellOf_[i]]++] = uint32_t(i);
  // Drops that are neighbours lie side by side in memory for the rest of the step.
  reorder = reorder && removed_ == 0 && sum == n;
  if (reorder) {
    order_ = sorted_;
    permute(false);
    for (uint32_t k = 0; k < sum; ++k) sorted_[k] = k;
  }
  // The drops in cell order, so the search below reads memory in order.
  // Padded: the search reads up to three past the last drop, and ignores them.
  sx_.resize(sum + 3);
  sy_.resize(sum + 3);
  sr_.resize(sum + 3);
  for (uint32_t k = 0; k < sum; ++k) {
    sx_[k] = x_[sorted_[k]];
    sy_[k] = y_[sorted_[k]];
    sr_[k] = (reach + margin) * radius_[sorted_[k]];
  }

  std::size_t found = 0;
  // Each cell with itself and the four cells after it (right, and the three above), so each pair once.
  constexpr int kOthers[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < columns; ++cx) {
      const std::size_t c = std::size_t(cy) * columns + cx;
      const uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
      if (begin == end) continue;
      std::array<std::pair<uint32_t, uint32_t>, 4> others{};
      uint32_t otherCount = 0;
      for (std::size_t o = 0; o < others.size(); ++o) {
        const int ox = cx + kOthers[o][0], oy = cy + kOthers[o][1];
        if (ox < 0 || ox >= columns || oy >= rows) continue;
        const std::size_t d = std::size_t(oy) * columns + ox;
        others[o] = {cellStart_[d], cellStart_[d + 1]};
        otherCount += cellStart_[d + 1] - cellStart_[d];
      }
      // Room for every candidate of the cell, so the search writes without checking.
      const std::size_t most = found + std::size_t(end - begin) * (end - begin + otherCount);
      if (found_.size() < most) found_.resize(2 * most);
      // All pairs of one drop come one after the other, so the passes below find it in cache.
      for (uint32_t a = begin; a < end; ++a) {
        const uint64_t mine = uint64_t(sorted_[a]) << 32;
        found = nearOnes(sx_.data(), sy_.data(), sr_.data(), a, mine, a + 1, end, found_.data(), found);
        for (const auto& [from, to] : others)
          found = nearOnes(sx_.data(), sy_.data(), sr_.data(), a, mine, from, to, found_.data(), found);
      }
    }
  }
  std::vector<uint32_t>&pi = pairs_.i, &pj = pairs_.j;
  pi.resize(found);
  pj.resize(found);
  for (std::size_t k = 0; k < found; ++k) {
    pi[k] = uint32_t(found_[k] >> 32);
    pj[k] = sorted_[uint32_t(found_[k])];
  }
  // What stays fixed until the next search; the divisions run four pairs at a time.
  pairs_.touching.resize(found);
  pairs_.inverseReach.resize(found);
  pairs_.share.resize(found);
  float *touching = pairs_.touching.data(), *inverseReach = pairs_.inverseReach.data(), *share = pairs_.share.data();
  for (std::size_t k = 0; k < found; ++k) {
    touching[k] = radius_[pi[k]] + radius_[pj[k]];
    share[k] = invMass_[pi[k]];
    inverseReach[k] = invMass_[pj[k]];  // until the loop below
  }
  for (std::size_t k = 0; k < found; ++k) {
    share[k] /= share[k] + inverseReach[k];
    inverseReach[k] = 1 / (kReach * touching[k]);
  }
  return reorder;
}

void ParticleLiquid::permute(bool back) {
  const std::size_t n = order_.size();
  auto apply = [&](auto& values, auto& scratch) {
    scratch.resize(n);
    if (back) {
      for (std::size_t k = 0; k < n; ++k) scratch[order_[k]] = values[k];
    } else {
      for (std::size_t k = 0; k < n; ++k) scratch[k] = values[order_[k]];
    }
    values.swap(scratch);
  };
  for (std::vector<float>* v :
       {&x_, &y_, &vx_, &vy_, &px_, &py_, &fx_, &fy_, &radius_, &invMass_, &gravityScale_, &drag_, &ux_, &uy_})
    apply(*v, floatScratch_);
  for (std::vector<uint32_t>* v : {&collider_, &body_, &bodyGeneration_}) apply(*v, indexScratch_);
  apply(owner_, ownerScratch_);
}

void ParticleLiquid::relax(float h) {
  const std::size_t n = x_.size(), count = pairs_.size();
  const uint32_t *pi = pairs_.i.data(), *pj = pairs_.j.data();
  pairs_.closeness.resize(count);
  pairs_.nx.resize(count);
  pairs_.ny.resize(count);
  float *closeness = pairs_.closeness.data(), *nx = pairs_.nx.data(), *ny = pairs_.ny.data();
  // Each pair's offset, then its closeness and direction with no branch, so that loop runs four
  // pairs at a time.
  for (std::size_t k = 0; k < count; ++k) {
    nx[k] = x_[pj[k]] - x_[pi[k]];
    ny[k] = y_[pj[k]] - y_[pi[k]];
  }
  const float* inverseReach = pairs_.inverseReach.data();
  for (std::size_t k = 0; k < count; ++k) {
    const float dist = std::sqrt(nx[k] * nx[k] + ny[k] * ny[k]);
    // Out of reach, or right on top of each other: no push.
    const float apart = dist > 1e-9f ? 1.f : 0.f;
    const float inverse = apart / std::max(dist, 1e-9f);
    closeness[k] = apart * std::max(0.f, 1 - dist * inverseReach[k]);
    nx[k] *= inverse;
    ny[k] *= inverse;
  }
  std::fill(density_.begin(), density_.begin() + n, 0.f);
  std::fill(nearDensity_.begin(), nearDensity_.begin() + n, 0.f);
  // Written for every pair, kept for the close ones (as in findPairs, a branch would mispredict).
  closePairs_.resize(count);
  std::size_t close = 0;
  constexpr float kCloseness = 1 - kClose / kReach;
  for (std::size_t k = 0; k < count; ++k) {
    const float a = closeness[k], a2 = a * a;
    density_[pi[k]] += a2;
    nearDensity_[pi[k]] += a2 * a;
    density_[pj[k]] += a2;
    nearDensity_[pj[k]] += a2 * a;
    closePairs_[close] = {pi[k], pj[k]};
    close += a > kCloseness;
  }
  closePairs_.resize(close);
  const float rest = restDensity(kReach) * kRestShare;
  for (std::size_t i = 0; i < n; ++i) {
    density_[i] = kStiffness * std::max(-kTension * rest, density_[i] - rest);
    nearDensity_[i] *= kNearStiffness;
  }
  // Every push of the pass follows from where the drops stood before it.
  const float h2 = h * h;
  const float *touching = pairs_.touching.data(), *share = pairs_.share.data();
  for (std::size_t k = 0; k < count; ++k) {
    const uint32_t i = pi[k], j = pj[k];
    const float a = closeness[k];
    const float pressure = 0.5f * (density_[i] + density_[j]) * a + 0.5f * (nearDensity_[i] + nearDensity_[j]) * a * a;
    // At most a tenth of touching a substep: drops poured into each other part over a few
    // substeps instead of flying apart.
    const float push = touching[k] * std::min(kMostPush, h2 * pressure);
    const float wi = share[k];
    const float ix = nx[k] * push * wi, iy = ny[k] * push * wi;
    const float jx = nx[k] * push * (1 - wi), jy = ny[k] * push * (1 - wi);
    x_[i] -= ix;
    y_[i] -= iy;
    x_[j] += jx;
    y_[j] += jy;
    if (a > kDeepCloseness && restingPair(i, j)) {
      // Drops made inside each other (a pipe pours three at a time) part without flying apart.
      px_[i] -= ix;
      py_[i] -= iy;
      px_[j] += jx;
      py_[j] += jy;
    }
  }
}

void ParticleLiquid::weigh(Vec2 gravity, float perDiameter) {
  const std::size_t n = x_.size();
  weight_.resize(n);
  const float g = gravity.length();
  if (!(g > 1e-6f) || perDiameter <= 0) {
    std::copy(invMass_.begin(), invMass_.end(), weight_.begin());
    return;
  }
  // Height along gravity in mean diameters, from the highest drop down.
  const Vec2 up = gravity * (-1 / g);
  float top = -std::numeric_limits<float>::max(), diameters = 0;
  for (std::size_t i = 0; i < n; ++i) {
    top = std::max(top, x_[i] * up.x + y_[i] * up.y);
    diameters += 2 * radius_[i];
  }
  const float perUnit = perDiameter * float(n) / std::max(diameters, 1e-6f);
  for (std::size_t i = 0; i < n; ++i) {
    const float depth = top - (x_[i] * up.x + y_[i] * up.y);
    weight_[i] = invMass_[i] * std::exp(-std::min(depth * perUnit, 30.f));
  }
}

bool ParticleLiquid::restingPair(uint32_t i, uint32_t j) const {
  const float dx = ux_[i] - ux_[j], dy = uy_[i] - uy_[j];
  return dx * dx + dy * dy < kRestingSpeed * kRestingSpeed;
}

void ParticleLiquid::separate() {
  // Pair after pair, each seeing where the ones before it moved the drops.
  const std::size_t count = closePairs_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const uint32_t i = closePairs_[k].i, j = closePairs_[k].j;
    const float dx = x_[j] - x_[i], dy = y_[j] - y_[i];
    const float touching = radius_[i] + radius_[j], least = kFloor * touching;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= least * least || d2 < 1e-18f) continue;
    const float dist = std::sqrt(d2);
    // Deeper drops count as heavier, so a pile holds up its own weight within one pass.
    const float wi = weight_[i], wj = weight_[j];
    const float push = std::min(least - dist, kMostPush * touching) / (dist * (wi + wj));
    x_[i] -= dx * push * wi;
    y_[i] -= dy * push * wi;
    x_[j] += dx * push * wj;
    y_[j] += dy * push * wj;
    if (dist < kDeep * touching && restingPair(i, j)) {
      px_[i] -= dx * push * wi;
      py_[i] -= dy * push * wi;
      px_[j] += dx * push * wj;
      py_[j] += dy * push * wj;
    }
  }
}

void ParticleLiquid::findCandidates(std::span<const Obstacle> obstacles, float dt) {
  candidates_.clear();
  if (obstacles.empty()) return;
  boxes_.clear();
  for (const Obstacle& o : obstacles) boxes_.push_back(cpShapeGetBB(o.shape));
  for (std::size_t i = 0; i < x_.size(); ++i) {
    if (body_[i] == 0) continue;
    // Wherever the drop may get to this step.
    const float reach = 2 * radius_[i] + 2 * settings_.skin + std::sqrt(vx_[i] * vx_[i] + vy_[i] * vy_[i]) * dt +
                        std::abs(gravityScale_[i]) * 40 * dt * dt;
    const cpBB mine = cpBBNew(x_[i] - reach, y_[i] - reach, x_[i] + reach, y_[i] + reach);
    // The box first, then the shape itself: a slanted wall's box holds many drops far from it.
    for (std::size_t k = 0; k < boxes_.size(); ++k)
      if (cpBBIntersects(mine, boxes_[k]) && cpShapePointQuery(obstacles[k].shape, cpv(x_[i], y_[i]), nullptr) < reach)
        candidates_.push_back({uint32_t(i), uint32_t(k)});
  }
}

void ParticleLiquid::collide(std::span<const Obstacle> obstacles, float h) {
  for (const Candidate& c : candidates_) {
    const Obstacle& o = obstacles[c.obstacle];
    if (o.trigger) continue;
    const uint32_t i = c.drop;
    const float r = radius_[i];
    cpVect at = cpv(x_[i], y_[i]);
    // A drop that crossed a thin shape in one move is stopped where it first touched.
    const float mx = x_[i] - px_[i], my = y_[i] - py_[i];
    if (mx * mx + my * my > 0.25f * r * r) {
      cpSegmentQueryInfo hit;
      if (cpShapeSegmentQuery(o.shape, cpv(px_[i], py_[i]), at, r, &hit) && hit.alpha > 0 && hit.alpha < 1)
        at = cpvlerp(cpv(px_[i], py_[i]), at, hit.alpha);
    }
    cpPointQueryInfo info;
    const cpFloat distance = cpShapePointQuery(o.shape, at, &info);
    if (distance < r) {
      const cpVect out = cpvmult(info.gradient, r - distance);
      at = cpvadd(at, out);
      if (o.dynamicBody) {
        // What the drop gained, the body loses.
        const cpVect moved = cpvsub(at, cpv(x_[i], y_[i]));
        cpBodyApplyImpulseAtWorldPoint(o.dynamicBody, cpvmult(moved, -1 / (h * invMass_[i])), info.point);
      }
    }
    x_[i] = float(at.x);
    y_[i] = float(at.y);
  }
}

void ParticleLiquid::report(bool dropsCollide, std::span<const Obstacle> obstacles) {
  const float skin2 = 2 * settings_.skin;
  if (dropsCollide) {
    for (const DropPair& p : closePairs_) {
      const float dx = x_[p.j] - x_[p.i], dy = y_[p.j] - y_[p.i];
      const float touching = radius_[p.i] + radius_[p.j] + skin2;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= touching * touching) continue;
      const float dist = std::sqrt(d2);
      Touch touch;
      uint32_t a = p.i, b = p.j;
      Vec2 normal = dist > 1e-9f ? Vec2{dx / dist, dy / dist} : Vec2{1, 0};
      if (collider_[a] > collider_[b]) {
        std::swap(a, b);
        normal = -normal;
      }
      touch.key = (uint64_t(collider_[a]) << 32) | collider_[b];
      touch.normal = normal;
      // Halfway between the two surfaces.
      const Vec2 pa{x_[a], y_[a]}, pb{x_[b], y_[b]};
      touch.point = (pa + normal * radius_[a] + pb - normal * radius_[b]) * 0.5f;
      const float rvx = ux_[b] - ux_[a], rvy = uy_[b] - uy_[a];
      touch.relativeSpeed = std::sqrt(rvx * rvx + rvy * rvy);
      touches_.push_back(touch);
    }
  }
  for (const Candidate& c : candidates_) {
    const Obstacle& o = obstacles[c.obstacle];
    const uint32_t i = c.drop;
    cpPointQueryInfo info;
    const cpFloat distance = cpShapePointQuery(o.shape, cpv(x_[i], y_[i]), &info);
    if (distance >= radius_[i] + settings_.skin) continue;
    Touch touch;
    touch.trigger = o.trigger;
    // The gradient points from the shape towards the drop.
    Vec2 normal{float(info.gradient.x), float(info.gradient.y)};
    if (collider_[i] < o.collider) {
      touch.key = (uint64_t(collider_[i]) << 32) | o.collider;
      normal = -normal;
    } else {
      touch.key = (uint64_t(o.collider) << 32) | collider_[i];
    }
    touch.normal = normal;
    touch.point = {float(info.point.x), float(info.point.y)};
    const cpVect other = cpBodyGetVelocityAtWorldPoint(cpShapeGetBody(o.shape), info.point);
    const float rvx = float(other.x) - ux_[i], rvy = float(other.y) - uy_[i];
    touch.relativeSpeed = std::sqrt(rvx * rvx + rvy * rvy);
    touches_.push_back(touch);
  }
  // One touch a pair (a drop may touch several segments of one chain), in key order.
  sortByKey(touches_, touchScratch_);
  touches_.erase(
      std::unique(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.key == b.key; }),
      touches_.end());
}

}  // namespace engine::physics_internal
