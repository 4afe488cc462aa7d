// The game's 2D physics world: bodies, colliders, contact events and queries, all in world units.
// It knows nothing of scene objects: every body and collider carries an opaque owner id that the caller
// maps back to its own objects. The solver behind it never appears here.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// Handles: index 1.. and a generation; the zero value is null. A handle whose body or collider was
// destroyed reads as invalid: getters return zero values and setters do nothing.
struct BodyId {
  uint32_t index = 0, generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const BodyId&) const = default;
};
struct ColliderId {
  uint32_t index = 0, generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ColliderId&) const = default;
};
// Materials live as long as the world; the null material means PhysicsMaterial{}.
struct MaterialId {
  uint32_t index = 0, generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const MaterialId&) const = default;
};

constexpr uint32_t kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;  // world units
  float angleDegrees = 0;
  Vec2 velocity;                     // world units per second
  float angularVelocityDegrees = 0;  // degrees per second
  float gravityScale = 1;
  float linearDrag = 0;       // per second: each step velocity is divided by (1 + drag * dt)
  float angularDrag = 0.05f;  // per second, the same way for spin
  bool fixedRotation = false;
  uint64_t owner = 0;
};

// Two touching colliders combine their values by geometric mean: sqrt(a * b).
struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0;  // 0..1
};

enum class ShapeKind : uint8_t { Circle, Box, Polygon, Chain };

// Geometry is in the body's frame, world units. Build one with the named constructors.
struct ColliderDef {
  ShapeKind shape = ShapeKind::Circle;
  float radius = 0.5f;       // circle
  Vec2 size{1, 1};           // box: full width and height
  Vec2 offset;               // circle and box centre
  float angleDegrees = 0;    // box
  std::vector<Vec2> points;  // polygon (its convex hull is used) or chain (a line through the points)
  bool loop = false;         // chain: also joins the last point to the first
  bool isTrigger = false;    // reports overlaps, never pushes
  float density = 1;         // mass per square world unit; chains have no area and add no mass
  MaterialId material;
  uint32_t layer = 0;  // 0..31
  uint64_t owner = 0;
  bool enabled = true;  // false: made disabled, see PhysicsWorld::setEnabled

  static ColliderDef circle(float radius, Vec2 offset = {});
  static ColliderDef box(Vec2 size, Vec2 offset = {}, float angleDegrees = 0);
  static ColliderDef polygon(std::vector<Vec2> points);
  static ColliderDef chain(std::vector<Vec2> points, bool loop = false);
};

enum class ContactKind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

// One change in which colliders touch. `a` is always the collider with the lower index.
struct ContactEvent {
  ContactKind kind = ContactKind::CollisionEnter;
  ColliderId a, b;
  uint64_t ownerA = 0, ownerB = 0;
  // CollisionEnter only (zero otherwise): where the two first touched, the unit normal from a towards b,
  // and the speed of b relative to a at that point before the solver pushed them apart (world units/s).
  Vec2 point, normal;
  float relativeSpeed = 0;
};

struct RaycastHit {
  ColliderId collider;
  uint64_t owner = 0;
  Vec2 point;          // world units; the ray's origin for a collider that contains it
  Vec2 normal;         // surface normal; minus the ray direction for a collider that contains the origin
  float distance = 0;  // world units from the origin, 0 when the collider contains it
  float fraction = 0;  // distance / the ray's length
};

struct OverlapHit {
  ColliderId collider;
  uint64_t owner = 0;
};

struct BodyPose {
  BodyId body;
  uint64_t owner = 0;
  Vec2 position;
  float angleDegrees = 0;
};

// Who solves the drops: dynamic bodies whose one collider is an enabled solid circle, centred on the
// body, on WorldDef::dropLayer. Chipmunk solves them as rigid bodies like everything else; Particles
// solves them apart as a liquid (cheaper, and the pile keeps its volume) coupled both ways with the
// Chipmunk bodies. Either way they are bodies and colliders like any other to the caller, with the
// same contact events and queries. Under Particles a drop's angle stays 0, it never sleeps, and its
// material's friction and bounciness are not used: drops slide on everything and do not bounce.
enum class DropSolver : uint8_t { Chipmunk, Particles };

struct WorldDef {
  Vec2 gravity{0, -9.81f};  // world units per second squared
  int solverIterations = 6;
  // Shapes meet this much early (world units) so that deep piles of small circles do not sink into each
  // other; the solver only pushes apart real overlap, so resting shapes sit at most two skins apart.
  // Contacts and trigger overlaps start within two skins too. Keep it near 5% of the smallest radius.
  float contactSkin = 0.005f;
  // Seconds at rest before a body sleeps; 0 never sleeps. Off by default: the game tilts gravity every
  // step, which wakes every sleeper anyway, and the sleep bookkeeping alone costs about 5% of a step.
  float sleepTime = 0;
  DropSolver dropSolver = DropSolver::Chipmunk;
  uint32_t dropLayer = 0;  // 0..31
  int dropSubsteps = 3;    // Particles: substeps a step; fewer are cheaper and let the pile sink further
};

// Not thread-safe; one thread owns a world (beginStep lends it to a worker for one step). No caller code runs inside
// step(): contacts are collected and read afterwards through events().
namespace detail {
class StepWorker;
}

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  // The backend prints a banner to stdout when its first space is made (its debug build); this makes
  // and frees that first space with stdout muted. Worlds call it themselves; code that makes backend
  // spaces of its own (the benches) calls it before them. Any thread, any number of times.
  static void muteBackendBanner();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Settable every step; a change wakes every sleeping body.
  void setGravity(Vec2 gravity);
  Vec2 gravity() const;

  // The 32 layers are named by the caller; all pairs collide until told otherwise. Triggers obey it too.
  void setLayerCollision(uint32_t layerA, uint32_t layerB, bool collide);
  bool layersCollide(uint32_t layerA, uint32_t layerB) const;

  // Advances by dt seconds of game time, then rebuilds events() and movedBodies().
  void step(float dt);
  // The same step on a worker thread, so the caller can do other work meanwhile: nothing of the
  // world may be used, from any thread, until waitForStep() has returned.
  void beginStep(float dt);
  // Returns once the step begun is done; at once when none is in flight.
  void waitForStep();
  // Steps taken so far, and the wall time the backend's solve took in the last one, in seconds: what a
  // frame waits for when the step outlasts the drawing beside it.
  uint64_t stepsTaken() const;
  double lastStepSeconds() const;

  // The last step's contact changes, valid until the next step(): first the exits caused by destroying or
  // disabling colliders since the previous step (in call order), then the step's own exits, enters and
  // trigger stays, each group sorted by (a, b) index. TriggerStay repeats every step after TriggerEnter
  // while the pair overlaps, sleeping or not.
  const std::vector<ContactEvent>& events() const;
  // Every awake dynamic or kinematic body after the last step (order unspecified): what to copy into the
  // scene's transforms. Sleeping and static bodies do not move and are left out.
  const std::vector<BodyPose>& movedBodies() const;

  MaterialId createMaterial(const PhysicsMaterial& material);
  // Reaches every collider using it, those already made included, from the next step on.
  void setMaterial(MaterialId id, const PhysicsMaterial& material);
  PhysicsMaterial material(MaterialId id) const;

  BodyId createBody(const BodyDef& def);
  // Destroys its colliders too (with exit events for whatever they touched).
  void destroyBody(BodyId id);
  bool isValid(BodyId id) const;
  std::size_t bodyCount() const;

  uint64_t owner(BodyId id) const;
  BodyType type(BodyId id) const;
  void setType(BodyId id, BodyType type);
  Vec2 position(BodyId id) const;
  void setPosition(BodyId id, Vec2 position);  // a teleport: wakes the body
  float angleDegrees(BodyId id) const;
  void setAngleDegrees(BodyId id, float degrees);
  Vec2 velocity(BodyId id) const;
  void setVelocity(BodyId id, Vec2 velocity);
  float angularVelocityDegrees(BodyId id) const;
  void setAngularVelocityDegrees(BodyId id, float degreesPerSecond);
  float gravityScale(BodyId id) const;
  void setGravityScale(BodyId id, float scale);
  float linearDrag(BodyId id) const;
  void setLinearDrag(BodyId id, float drag);
  float angularDrag(BodyId id) const;
  void setAngularDrag(BodyId id, float drag);
  // Both act at the centre of mass. A force (mass * world units / s^2) lasts for the next step only;
  // an impulse (mass * world units / s) changes the velocity at once.
  void addForce(BodyId id, Vec2 force);
  void addImpulse(BodyId id, Vec2 impulse);
  // From the colliders' densities; 1 for a dynamic body without any area, 0 for kinematic and static.
  float mass(BodyId id) const;
  bool isAwake(BodyId id) const;
  void wake(BodyId id);

  // Returns null, with a logged error, for a degenerate shape (radius or size not above zero, a polygon
  // without area, a chain with fewer than two distinct points), a bad layer or an invalid body.
  ColliderId createCollider(BodyId body, const ColliderDef& def);
  void destroyCollider(ColliderId id);
  bool isValid(ColliderId id) const;
  uint64_t owner(ColliderId id) const;
  BodyId body(ColliderId id) const;
  // A disabled collider neither touches nor is found by queries; disabling ends its contacts with exits.
  void setEnabled(ColliderId id, bool enabled);
  bool isEnabled(ColliderId id) const;
  // Replaces a chain's points in the body's frame. Contacts with the parts that remain carry on without
  // new events. Returns false, with a logged error, for a non-chain collider or fewer than two distinct points.
  bool setChainPoints(ColliderId id, std::span<const Vec2> points);

  // Every collider the ray crosses within `distance` world units, nearest first (ties by collider index),
  // one hit per collider; colliders that contain the origin come first at distance 0. Triggers are
  // included. A zero direction returns nothing and logs a warning.
  std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                     uint32_t layerMask = kAllLayers) const;
  // Every collider (triggers included) containing the point, by collider index. Chains are lines and
  // contain nothing.
  std::vector<OverlapHit> overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;

 private:
  struct Impl;
  bool prepareStep(float dt);  // false, with a warning, for a step that cannot be taken
  void runStep(float dt);

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<detail::StepWorker> stepper_;  // made on the first beginStep
};

}  // namespace engine
