/*
 * Joins the scene's physics components to the PhysicsWorld of the current PhysicsSystem.
 * Components create bodies and colliders there with their own packed slot id as owner, and poses,
 * contacts and query hits are traced back through it. A step first pushes transforms changed by
 * code into the world, then solves, copies the moved poses back and calls the contact callbacks.
 * The version stored in each link separates changes made by code from those written back by
 * physics. Setters keep most settings in the component, so a body or collider can be made again
 * from them at any time.
 */
#include "engine/physics2d/physics2d.h"

#include "engine/log/log.h"
#include "engine/scene/layers.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The system made last. Components and static queries all go through it, and while it is null they
// do nothing, warn or return defaults.
PhysicsSystem* g_current = nullptr;
// Serials are not reused, so a material registered with an earlier system is told apart even if a
// new system lands at the same address.
uint64_t g_nextSerial = 1;

// The index fills the upper 32 bits and the generation the lower: {5, 2} becomes
// 0x0000000500000002, and unpack reverses it.
uint64_t pack(SlotId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
SlotId unpack(uint64_t owner) { return {static_cast<uint32_t>(owner >> 32), static_cast<uint32_t>(owner)}; }

// The cast is unchecked, so T must fit the component that packed the id. A collider's own static
// body carries the Collider's id, not a Rigidbody's; writeBack can still ask for a Rigidbody
// because static bodies are left out of movedBodies().
template <class T>
T* componentFrom(uint64_t owner) {
  return static_cast<T*>(detail::lookUp(detail::componentSlots(), unpack(owner)));
}

PhysicsWorld* worldOrNull() { return g_current ? &g_current->world() : nullptr; }

bool warnNoPhysics(const GameObject& object) {
  // One flag for the whole run: only the first object is named and later ones stay silent.
  static bool warned = false;
  if (!warned) {
    warned = true;
    log::warn("\"{}\" has physics but no physics system is running; it will not move or collide", object.name());
  }
  return false;
}

// From a point on an object to the frame of a body at (position, angle), scale left behind.
Vec2 toBodyFrame(Vec2 world, Vec2 bodyPosition, float bodyDegrees) {
  // Turning by the negative angle undoes the body's rotation. For a body at (2, 0) turned 90
  // degrees, the world point (2, 1) is (0, 1) away and comes out as (1, 0) in its frame.
  const float r = -bodyDegrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  const Vec2 d = world - bodyPosition;
  return {c * d.x - s * d.y, s * d.x + c * d.y};
}

}  // namespace

// ---- material ----

void PhysicsMaterial2D::setFriction(float friction) {
  values_.friction = friction;
  // The id means something only in the world that issued it. If the material is not registered
  // with the current system, the new value just waits in values_ until materialFor registers it.
  if (g_current && worldSerial_ == g_current->serial_) g_current->world().setMaterial(id_, values_);
}

void PhysicsMaterial2D::setBounciness(float bounciness) {
  values_.bounciness = bounciness;
  if (g_current && worldSerial_ == g_current->serial_) g_current->world().setMaterial(id_, values_);
}

// ---- rigid body ----

void Rigidbody::ensureBody() {
  PhysicsWorld* world = worldOrNull();
  if (!world) {
    warnNoPhysics(gameObject());
    return;
  }
  // Both onEnable and the create() of each attached collider call this, in whichever order they
  // are enabled; the first call makes the body and the rest end here.
  if (world->isValid(link_.value.body)) return;
  const Transform& t = transform();
  link_.value.body = world->createBody({.type = type_,
                                        .position = t.position().xy(),
                                        .angleDegrees = t.rotation(),
                                        .gravityScale = gravityScale_,
                                        .linearDrag = drag_,
                                        .angularDrag = angularDrag_,
                                        .fixedRotation = fixedRotation_,
                                        .owner = pack(slotId())});
  // The body was just made from this pose, so the next followTransforms must not take it for a
  // move.
  link_.value.syncedVersion = t.hierarchyVersion();
  g_current->link(*this, link_.value, true);
}

void Rigidbody::onEnable() {
  // The body has to exist before the loop, because create() attaches to it. The loop passes over
  // colliders whose handle is still valid.
  ensureBody();
  // Colliders that lost this body while it was off join it again.
  for (Collider* c : gameObject().getComponentsInChildren<Collider>())
    if (c->isActiveAndEnabled() && !(worldOrNull() && worldOrNull()->isValid(c->run_.value.id))) c->create();
}

void Rigidbody::onDisable() {
  // Destroying the body also destroys its colliders in the world. The Collider components keep
  // their old handles, which now read as invalid, and that is how onEnable finds the ones to make
  // again.
  if (PhysicsWorld* world = worldOrNull(); world && world->isValid(link_.value.body))
    world->destroyBody(link_.value.body);
  link_.value.body = {};
}

void Rigidbody::setBodyType(BodyType type) {
  type_ = type;
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->setType(link_.value.body, type);
}

Vec2 Rigidbody::velocity() const {
  const PhysicsWorld* w = worldOrNull();
  return w && w->isValid(link_.value.body) ? w->velocity(link_.value.body) : Vec2{};
}

// Unlike the settings below, the velocity is not kept in the component: without a body the call
// has no effect, and a body made again starts at rest.
void Rigidbody::setVelocity(Vec2 velocity) {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->setVelocity(link_.value.body, velocity);
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->setGravityScale(link_.value.body, scale);
}

void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->setLinearDrag(link_.value.body, drag);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->setAngularDrag(link_.value.body, drag);
}

void Rigidbody::addForce(Vec2 force) {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->addForce(link_.value.body, force);
}

void Rigidbody::addImpulse(Vec2 impulse) {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->addImpulse(link_.value.body, impulse);
}

float Rigidbody::mass() const {
  const PhysicsWorld* w = worldOrNull();
  return w && w->isValid(link_.value.body) ? w->mass(link_.value.body) : 0;
}

bool Rigidbody::isAwake() const {
  const PhysicsWorld* w = worldOrNull();
  return w && w->isValid(link_.value.body) && w->isAwake(link_.value.body);
}

void Rigidbody::wakeUp() {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(link_.value.body)) w->wake(link_.value.body);
}

// ---- colliders ----

void Collider::create() {
  PhysicsWorld* world = worldOrNull();
  if (!world) {
    warnNoPhysics(gameObject());
    return;
  }
  Rigidbody* rb = gameObject().getComponentInParent<Rigidbody>();
  // A Rigidbody that is switched off counts as none, so the collider gets a static body of its
  // own.
  if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
  BodyId body;
  GameObject* bodyObject = &gameObject();
  if (rb) {
    // The collider may be enabled before its Rigidbody, so the body is made on demand.
    rb->ensureBody();
    body = rb->link_.value.body;
    bodyObject = &rb->gameObject();
  } else {
    // The own body outlives rebuild(), which destroys only the collider, and is used again here.
    if (!world->isValid(run_.value.ownBody.body)) {
      const Transform& t = transform();
      run_.value.ownBody.body = world->createBody({.type = BodyType::Static,
                                                   .position = t.position().xy(),
                                                   .angleDegrees = t.rotation(),
                                                   .owner = pack(slotId())});
      run_.value.ownBody.syncedVersion = t.hierarchyVersion();
      g_current->link(*this, run_.value.ownBody, false);
    }
    body = run_.value.ownBody.body;
  }
  run_.value.body = Ref<Rigidbody>(rb);

  // The shape is authored on this object; the body may sit higher up with its own pose.
  ColliderDef def = shape();
  const Transform& t = transform();
  const Vec2 bodyPosition = bodyObject->transform().position().xy();
  const float bodyDegrees = bodyObject->transform().rotation();
  // Takes a point from this object's frame to the world, with all parent scales applied, and from
  // there to the body's frame. The body has no scale, so it ends up baked into the points.
  auto place = [&](Vec2 local) { return toBodyFrame(t.transformPoint(local), bodyPosition, bodyDegrees); };
  // Remembered so that followTransforms can tell when the baked scale is out of date.
  run_.value.builtScale = t.lossyScale();
  switch (def.shape) {
    case ShapeKind::Circle:
      def.offset = place(def.offset);
      // A circle cannot become an ellipse, so the larger axis decides, whatever its sign: radius
      // 0.5 at scale (2, -3) becomes 1.5.
      def.radius *= std::max(std::abs(run_.value.builtScale.x), std::abs(run_.value.builtScale.y));
      break;
    case ShapeKind::Box: {
      // An uneven scale above a rotated object can skew a box, which a size and an angle cannot
      // express. Its four corners are placed one by one and it goes on as a polygon.
      const Vec2 h = def.size * 0.5f, o = def.offset;
      def.points = {place(o + Vec2{-h.x, -h.y}), place(o + Vec2{h.x, -h.y}), place(o + Vec2{h.x, h.y}),
                    place(o + Vec2{-h.x, h.y})};
      def.shape = ShapeKind::Polygon;
      break;
    }
    case ShapeKind::Polygon:
    case ShapeKind::Chain:
      for (Vec2& p : def.points) p = place(p);
      break;
  }
  def.isTrigger = isTrigger_;
  def.density = density_;
  def.layer = static_cast<uint32_t>(gameObject().layer());
  def.owner = pack(slotId());
  // The collider's own material wins, then the one on its Rigidbody, then the system's default.
  def.material = g_current->materialFor(sharedMaterial_ ? sharedMaterial_ : rb ? rb->sharedMaterial : nullptr);
  run_.value.id = world->createCollider(body, def);
}

void Collider::rebuild() {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(run_.value.id)) w->destroyCollider(run_.value.id);
  run_.value.id = {};
  // While the component is off, the handle just stays null, and the next onEnable builds the
  // collider from the current settings.
  if (isActiveAndEnabled()) create();
}

void Collider::settingsChanged() {
  // Without a live collider there is nothing to replace; create() reads the settings when it runs.
  // With one, the rebuild makes a new collider, so a touching pair gets an exit and then a new
  // enter.
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(run_.value.id)) rebuild();
}

void Collider::setIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  settingsChanged();
}

void Collider::setDensity(float density) {
  density_ = density;
  settingsChanged();
}

void Collider::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  sharedMaterial_ = std::move(material);
  settingsChanged();
}

void Collider::onEnable() {
  PhysicsWorld* w = worldOrNull();
  // Switching off only disables the collider, so normally it is still there to be enabled again.
  // The handle is dead on first use or after the Rigidbody was disabled and took its colliders
  // along.
  if (w && w->isValid(run_.value.id)) {
    w->setEnabled(run_.value.id, true);
  } else {
    create();
  }
}

void Collider::onDisable() {
  if (PhysicsWorld* w = worldOrNull(); w && w->isValid(run_.value.id)) w->setEnabled(run_.value.id, false);
}

void Collider::onDestroy() {
  PhysicsWorld* w = worldOrNull();
  if (!w) return;
  // A collider on a Rigidbody has to be removed by itself, since that body lives on. The static
  // body made for this collider alone goes right after it.
  if (w->isValid(run_.value.id)) w->destroyCollider(run_.value.id);
  if (w->isValid(run_.value.ownBody.body)) w->destroyBody(run_.value.ownBody.body);
  run_.value.id = {};
  run_.value.ownBody.body = {};
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
  const PhysicsWorld* w = worldOrNull();
  if (!w || !w->isValid(run_.value.id)) return false;
  // The world is asked for everything at the point and the answer searched for this collider, so a
  // disabled one is not found.
  for (const OverlapHit& hit : w->overlapPoint(worldPoint))
    if (hit.collider == run_.value.id) return true;
  return false;
}

CircleCollider::CircleCollider(Def def)
    : Behaviour(def.isTrigger, def.density, std::move(def.sharedMaterial)), radius_(def.radius), offset_(def.offset) {}

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  settingsChanged();
}

void CircleCollider::setOffset(Vec2 offset) {
  offset_ = offset;
  settingsChanged();
}

ColliderDef CircleCollider::shape() const { return ColliderDef::circle(radius_, offset_); }

BoxCollider::BoxCollider(Def def)
    : Behaviour(def.isTrigger, def.density, std::move(def.sharedMaterial)), size_(def.size), offset_(def.offset) {}

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  settingsChanged();
}

void BoxCollider::setOffset(Vec2 offset) {
  offset_ = offset;
  settingsChanged();
}

ColliderDef BoxCollider::shape() const { return ColliderDef::box(size_, offset_); }

PolygonCollider::PolygonCollider(Def def)
    : Behaviour(def.isTrigger, def.density, std::move(def.sharedMaterial)), points_(std::move(def.points)) {}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  settingsChanged();
}

ColliderDef PolygonCollider::shape() const { return ColliderDef::polygon(points_); }

EdgeCollider::EdgeCollider(Def def) : Behaviour(def.isTrigger, def.density, std::move(def.sharedMaterial)) {
  if (def.points.size() >= 2) {
    points_ = std::move(def.points);
  } else {
    log::error("An edge needs at least two points; this one keeps the default line");
  }
}

ColliderDef EdgeCollider::shape() const { return ColliderDef::chain(points_); }

bool EdgeCollider::setPoints(std::vector<Vec2> points) {
  // Only the number of points is checked here; createCollider refuses a line whose points all
  // coincide.
  if (points.size() < 2) {
    log::error("An edge of \"{}\" needs at least two points; it keeps its old ones", gameObject().name());
    return false;
  }
  points_ = std::move(points);
  settingsChanged();
  return true;
}

// ---- system ----

PhysicsSystem::PhysicsSystem(Engine& engine, const WorldDef& def)
    : engine_(engine), world_(def), serial_(g_nextSerial++) {
  defaultMaterial_ = world_.createMaterial({});
  g_current = this;
  engine_.addSystem(*this);
}

PhysicsSystem::~PhysicsSystem() {
  engine_.removeSystem(*this);
  // A newer system may have taken over. If A is made, then B, destroying A must leave B current.
  if (g_current == this) g_current = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return g_current; }

// The game's drops are about 0.09 units across: a contact skin of 0.002 (not the world's 0.005,
// tuned for drops twice that size) keeps neighbours from touching early, a fifth of a step saved.
// The drops on "Water" are the liquid solver's: it steps the full cup in about a fifth of Chipmunk's
// time and keeps the pile from squashing (bench_gameplay BM_drop_step and --look); --drop-solver
// chipmunk brings Chipmunk's back.
WorldDef PhysicsSystem::tunedWorld() {
  return {.contactSkin = 0.002f, .dropSolver = DropSolver::Particles, .dropLayer = Layers::kWater};
}

void PhysicsSystem::link(Component& owner, detail::BodyLink& link, bool dynamic) {
  // The link is a raw pointer into the component. The Ref beside it tells whether that component
  // still exists, and followTransforms checks it before touching the link.
  linked_.push_back({Ref<Component>(&owner), &link, dynamic});
}

MaterialId PhysicsSystem::materialFor(const std::shared_ptr<PhysicsMaterial2D>& material) {
  if (!material) return defaultMaterial_;
  // Registered on first use, once for each system. An id from an earlier world could name a
  // different material in this one, so a changed serial means registering again with the present
  // values.
  if (material->worldSerial_ != serial_) {
    material->id_ = world_.createMaterial(material->values_);
    material->worldSerial_ = serial_;
  }
  return material->id_;
}

void PhysicsSystem::physicsStep(float seconds) {
  // Transforms go in before the solve so that moves made by code count in this step. Poses are
  // written back before the callbacks, which therefore see objects where the step left them.
  followTransforms();
  world_.step(seconds);
  writeBack();
  deliver();
}

void PhysicsSystem::startPhysicsStep(float seconds) {
  followTransforms();
  world_.beginStep(seconds);
}

void PhysicsSystem::finishPhysicsStep() {
  // Goes with one startPhysicsStep. With no step in flight the wait returns at once, and the last
  // events would be delivered a second time.
  world_.waitForStep();
  writeBack();
  deliver();
}

void PhysicsSystem::followTransforms() {
  // Entries of destroyed components and bodies are dropped here; ensureBody and create() add a new
  // one whenever they make a body.
  std::erase_if(linked_, [&](const Linked& l) { return !l.owner || !world_.isValid(l.link->body); });
  for (Linked& l : linked_) {
    const Transform& t = l.owner->transform();
    const uint64_t version = t.hierarchyVersion();
    // A component switched off and on between two steps can have two entries for one link. The
    // first brings the version up to date and the second stops here.
    if (version == l.link->syncedVersion) continue;
    // Moved (or scaled, or re-parented) by code since the last step.
    l.link->syncedVersion = version;
    world_.setPosition(l.link->body, t.position().xy());
    world_.setAngleDegrees(l.link->body, t.rotation());
    // The body takes position and angle, but scale is baked into the shapes, so only colliders
    // whose scale really changed are rebuilt.
    for (Collider* c : l.owner->gameObject().getComponentsInChildren<Collider>())
      if (c->transform().lossyScale() != c->run_.value.builtScale && world_.isValid(c->run_.value.id)) c->rebuild();
  }
}

namespace {

// World to local for the children of one parent, worked out once for all of them (the drops
// of a pour share one parent).
struct ParentFrame {
  const GameObject* parent = nullptr;
  Vec2 position;
  float degrees = 0, cos = 1, sin = 0;
  Vec2 inverseScale{1, 1};

  explicit ParentFrame(const GameObject* p) : parent(p) {
    // Without a parent the defaults stand, and toLocal returns its input unchanged.
    if (!p) return;
    const Transform& t = p->transform();
    position = t.position().xy();
    degrees = t.rotation();
    cos = std::cos(-degrees * kDegToRad);
    sin = std::sin(-degrees * kDegToRad);
    const Vec3 scale = t.lossyScale();
    // A parent flattened to scale 0 on an axis gets 0 instead of a division by zero, so its
    // children land at 0 there.
    inverseScale = {scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0};
  }
  Vec2 toLocal(Vec2 world) const {
    // Undoes the parent's position, then its rotation, then its scale. With a parent at (1, 0),
    // unrotated and scaled by 2, the world point (5, 4) becomes (4, 4) and then (2, 2).
    const Vec2 d = world - position;
    return {(cos * d.x - sin * d.y) * inverseScale.x, (sin * d.x + cos * d.y) * inverseScale.y};
  }
};

}  // namespace

void PhysicsSystem::writeBack() {
  ParentFrame frame(nullptr);
  for (const BodyPose& pose : world_.movedBodies()) {
    Rigidbody* rb = componentFrom<Rigidbody>(pose.owner);
    if (!rb) continue;
    Transform& t = rb->transform();
    // The frame is worked out again only when the parent differs from the previous pose's, so a
    // run of siblings costs one calculation.
    if (t.parent() != frame.parent) frame = ParentFrame(t.parent());
    t.setLocalPose(frame.toLocal(pose.position), pose.angleDegrees - frame.degrees);
    // Writing the pose changes the version. Storing the new one keeps the next followTransforms
    // from teleporting, and so waking, the body to where it already is.
    rb->link_.value.syncedVersion = t.hierarchyVersion();
  }
}

namespace {

// Both the collider's object and, when it differs, its body's object hear of the contact.
template <class Call>
void tell(Collider& side, Call&& call) {
  GameObject& object = side.gameObject();
  // A callback may add or remove components, which would invalidate an iterator, so the size and
  // the element are read afresh on each pass.
  for (size_t i = 0; i < object.components().size(); ++i) call(*object.components()[i]);
  Rigidbody* rb = side.attachedRigidbody();
  if (rb && &rb->gameObject() != &object) {
    GameObject& bodyObject = rb->gameObject();
    for (size_t i = 0; i < bodyObject.components().size(); ++i) call(*bodyObject.components()[i]);
  }
}

Collision collisionFor(Collider* self, Collider* other, const ContactEvent& e, bool flipNormal) {
  return {.collider = other,
          .otherCollider = self,
          .rigidbody = other ? other->attachedRigidbody() : nullptr,
          .gameObject = other ? &other->gameObject() : nullptr,
          .point = e.point,
          .normal = flipNormal ? -e.normal : e.normal,
          .relativeSpeed = e.relativeSpeed};
}

}  // namespace

void PhysicsSystem::deliver() {
  // Colliders destroyed or disabled by a callback queue their exits for the next step, so this
  // list stays as it is. A callback that stepped the world would replace it during the loop.
  for (const ContactEvent& e : world_.events()) {
    // Handles, so a side destroyed by an earlier callback of this step is skipped, not touched.
    const Ref<Collider> aRef(componentFrom<Collider>(e.ownerA));
    const Ref<Collider> bRef(componentFrom<Collider>(e.ownerB));
    for (int side = 0; side < 2; ++side) {
      // Resolved again for each side, because the callbacks of the first may have destroyed either
      // collider.
      Collider* self = (side == 0 ? aRef : bRef).get();
      Collider* other = (side == 0 ? bRef : aRef).get();
      if (!self) continue;
      switch (e.kind) {
        case ContactKind::CollisionEnter: {
          const Collision c = collisionFor(self, other, e, side == 1);
          tell(*self, [&](Component& x) { x.onCollisionEnter(c); });
          break;
        }
        case ContactKind::CollisionExit: {
          // `other` can be null here, as destroying a collider is itself a cause of exits. Point
          // and normal are zero in an exit.
          const Collision c = collisionFor(self, other, e, side == 1);
          tell(*self, [&](Component& x) { x.onCollisionExit(c); });
          break;
        }
        case ContactKind::TriggerEnter:
          // Enter and stay pass the other collider by reference, so they need it alive. The exit
          // below passes a pointer that may be null, so a receiver still learns that the overlap
          // ended.
          if (other) tell(*self, [&](Component& x) { x.onTriggerEnter(*other); });
          break;
        case ContactKind::TriggerStay:
          if (other) tell(*self, [&](Component& x) { x.onTriggerStay(*other); });
          break;
        case ContactKind::TriggerExit: tell(*self, [&](Component& x) { x.onTriggerExit(other); }); break;
      }
    }
  }
}

// ---- queries ----

namespace {
bool needPhysics(const char* what) {
  if (g_current) return true;
  // Logged on every call, unlike the single warning for components.
  log::error("{} needs a running physics system", what);
  return false;
}
}  // namespace

// Without a system this is the default gravity of WorldDef.
Vec2 Physics2D::gravity() { return g_current ? g_current->world().gravity() : Vec2{0, -9.81f}; }

void Physics2D::setGravity(Vec2 gravity) {
  if (needPhysics("Setting gravity")) g_current->world().setGravity(gravity);
}

void Physics2D::setLayerCollision(int layerA, int layerB, bool collide) {
  if (needPhysics("The layer collision matrix"))
    g_current->world().setLayerCollision(static_cast<uint32_t>(layerA), static_cast<uint32_t>(layerB), collide);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  if (!needPhysics("A ray cast")) return hits;
  // The world's order, nearest first, is kept; hits whose component no longer exists are left out.
  for (const RaycastHit& h : g_current->world().raycastAll(origin, direction, distance, layerMask))
    if (Collider* c = componentFrom<Collider>(h.owner))
      hits.push_back(
          {.collider = c, .point = h.point, .normal = h.normal, .distance = h.distance, .fraction = h.fraction});
  return hits;
}

Collider* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
  if (!needPhysics("A point overlap")) return nullptr;
  // Hits come by collider index, so where several overlap the lowest index wins, whatever is drawn
  // on top.
  for (const OverlapHit& h : g_current->world().overlapPoint(point, layerMask))
    if (Collider* c = componentFrom<Collider>(h.owner)) return c;
  return nullptr;
}

}  // namespace engine
