// PhysicsWorld on Chipmunk 7, chosen over Box2D 2.4 by the poured-liquid benchmark (bench/physics): less
// step time for 2000 small circles than Box2D at its best tuning, and with a contact skin the pile stays
// within a few percent of its packed height. With DropSolver::Particles the drops leave Chipmunk for the
// world's own liquid solver (drop_world.cpp), stepped right after Chipmunk's bodies.
#include "engine/physics/internal/step_worker.h"
#include "engine/physics/internal/world_impl.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace engine {

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}

void PhysicsWorld::muteBackendBanner() {
  // A function-local once_flag is initialised safely even when several threads get here first.
  // Late callers block in call_once until the muted space has been made and freed, so no caller
  // can print the banner itself.
  static std::once_flag once;
  std::call_once(once, [] {
    // Text already buffered must reach the real stdout before the descriptor is swapped. The flush
    // after the space is freed does the reverse and sends a still buffered banner to /dev/null;
    // without it the banner would appear once stdout is back.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The swap needs both descriptors: without a saved copy there would be no way back to the real
    // stdout. If either call failed, the space is made with stdout left alone.
    if (saved >= 0 && null >= 0) ::dup2(null, STDOUT_FILENO);
    cpSpaceFree(cpSpaceNew());
    std::fflush(stdout);
    if (saved >= 0 && null >= 0) ::dup2(saved, STDOUT_FILENO);
    if (saved >= 0) ::close(saved);
    if (null >= 0) ::close(null);
  });
}
// A step in flight holds this object's address and works on impl_, so it has to end before the
// members are destroyed.
PhysicsWorld::~PhysicsWorld() { waitForStep(); }
PhysicsWorld::PhysicsWorld(PhysicsWorld&& other) noexcept {
  // The worker's task captured the address of `other` and reads its impl_; moving that pointer
  // away in mid-step would leave the task with null.
  other.waitForStep();
  impl_ = std::move(other.impl_);
  stepper_ = std::move(other.stepper_);
}
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&& other) noexcept {
  // Both worlds may have a step in flight: this one's uses the Impl about to be freed, the other's
  // the Impl about to be taken.
  waitForStep();
  other.waitForStep();
  impl_ = std::move(other.impl_);
  stepper_ = std::move(other.stepper_);
  return *this;
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  Impl& w = *impl_;
  if (!finite(gravity)) {
    log::error("physics: gravity ({}, {}) is not finite; keeping the previous gravity", gravity.x, gravity.y);
    return;
  }
  // Setting the same gravity again every step must not wake the sleepers, so it ends here.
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
    // The matrix stays symmetric, which lets layersCollide read a single row. For layers 3 and 5,
    // bit 5 is set in row 3 and bit 3 in row 5; for a layer with itself both lines touch the same
    // bit.
    w.layerMasks[layerA] |= 1u << layerB;
    w.layerMasks[layerB] |= 1u << layerA;
  } else {
    w.layerMasks[layerA] &= ~(1u << layerB);
    w.layerMasks[layerB] &= ~(1u << layerA);
  }
  // Each shape carries its own copy of the filter, so a changed row has to be pushed into the
  // shapes already made. Index 0 is the null handle and is skipped.
  for (uint32_t index = 1; index < w.colliders.capacity(); ++index) {
    const Impl::Collider& c = w.colliders[index];
    if (!w.colliders.live(index) || (c.layer != layerA && c.layer != layerB)) continue;
    for (cpShape* shape : c.shapes) cpShapeSetFilter(shape, w.filterFor(c.layer));
    // Sleeping pairs would otherwise keep their contact until something woke them.
    wakeBody(w.bodies[c.body].body);
  }
}

bool PhysicsWorld::layersCollide(uint32_t layerA, uint32_t layerB) const {
  if (layerA >= kLayerCount || layerB >= kLayerCount) return false;
  return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

void PhysicsWorld::step(float dt) {
  waitForStep();
  // The same two halves as beginStep, both on the calling thread.
  if (prepareStep(dt)) runStep(dt);
}

void PhysicsWorld::beginStep(float dt) {
  waitForStep();
  // A refused step starts no worker, and the following waitForStep returns at once.
  if (!prepareStep(dt)) return;
  if (!stepper_) stepper_ = std::make_unique<detail::StepWorker>();
  // The task keeps `this`, so the world must stay at its address until the step is done; the
  // destructor and the moves wait for that reason.
  stepper_->start([this, dt] { runStep(dt); });
}

void PhysicsWorld::waitForStep() {
  if (stepper_) stepper_->wait();
}

bool PhysicsWorld::prepareStep(float dt) {
  Impl& w = *impl_;
  // Written as !(dt > 0) so that NaN is refused along with zero and negative steps. Refusing comes
  // before the swap below, so an ignored step leaves events() and the step count as they were.
  if (!(dt > 0) || !finite(dt)) {
    log::warn("physics: step of {} s ignored; pass a positive time step", dt);
    return false;
  }
  // Exits queued since the last step become the head of the new event list. The old list goes the
  // other way and is only cleared, so its storage serves the next round.
  w.events.swap(w.pendingEvents);
  w.pendingEvents.clear();
  ++w.stepCount;
  w.inStep = true;
  return true;
}

// Touches nothing outside the world, so it can run on the stepper's thread.
void PhysicsWorld::runStep(float dt) {
  Impl& w = *impl_;
  const auto start = std::chrono::steady_clock::now();
  cpSpaceStep(w.space, dt);
  if (w.dropsApart) w.stepDrops(dt);
  w.lastStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The flag covers the solve alone: prepareStep sets it before a worker can start, and it is down
  // again before finishStep builds the results. The measured time leaves finishStep out too.
  w.inStep = false;
  w.finishStep();
}

uint64_t PhysicsWorld::stepsTaken() const { return impl_->stepCount; }
double PhysicsWorld::lastStepSeconds() const { return impl_->lastStepSeconds; }

const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->events; }
const std::vector<BodyPose>& PhysicsWorld::movedBodies() const { return impl_->moved; }

MaterialId PhysicsWorld::createMaterial(const PhysicsMaterial& material) {
  impl_->materials.push_back(material);
  // The handle is the position in the vector plus one, so the first material, materials[0], gets
  // index 1 and 0 stays null. Materials are not removed, so one generation is enough.
  return {uint32_t(impl_->materials.size()), 1};
}

void PhysicsWorld::setMaterial(MaterialId id, const PhysicsMaterial& material) {
  Impl& w = *impl_;
  if (id.index == 0 || id.index > w.materials.size()) {
    log::error("physics: material {} does not exist; create it with createMaterial", id.index);
    return;
  }
  w.materials[id.index - 1] = material;
  // Chipmunk stores friction and elasticity in each shape, not in a shared material, so every
  // collider using this one is updated by hand.
  for (uint32_t index = 1; index < w.colliders.capacity(); ++index) {
    const Impl::Collider& c = w.colliders[index];
    if (!w.colliders.live(index) || c.material != id) continue;
    for (cpShape* shape : c.shapes) w.applyMaterial(shape, material);
  }
}

PhysicsMaterial PhysicsWorld::material(MaterialId id) const { return impl_->materialOf(id); }

BodyId PhysicsWorld::createBody(const BodyDef& def) {
  Impl& w = *impl_;
  // The drag tests are written as !(x >= 0) because every comparison with NaN is false: NaN is
  // refused together with negative values.
  if (!finite(def.position) || !finite(def.angleDegrees) || !finite(def.velocity) ||
      !finite(def.angularVelocityDegrees) || !finite(def.gravityScale) || !(def.linearDrag >= 0) ||
      !(def.angularDrag >= 0)) {
    log::error("physics: body definition has a non-finite value or a negative drag; fix the definition");
    return {};
  }
  const SlotId slot = w.bodies.add();
  Impl::Body& b = w.bodies[slot.index];
  b.type = def.type;
  b.gravityScale = def.gravityScale;
  b.linearDrag = def.linearDrag;
  b.angularDrag = def.angularDrag;
  b.fixedRotation = def.fixedRotation;
  b.owner = def.owner;
  // Chipmunk's body lives inside the slot, so the slot must keep its address until destroyBody. It
  // starts dynamic with zero mass; the type is set next and the mass by fixMass at the end.
  b.body = cpBodyInit(&b.storage, 0, 0);
  if (def.type != BodyType::Dynamic) cpBodySetType(b.body, toCp(def.type));
  // The slot index travels in the user data pointer, so code that is handed only a cpBody can find
  // its slot.
  cpBodySetUserData(b.body, reinterpret_cast<cpDataPointer>(uintptr_t(slot.index)));
  cpBodySetVelocityUpdateFunc(b.body, &Impl::integrateVelocity);
  cpBodySetPosition(b.body, toCp(def.position));
  cpBodySetAngle(b.body, def.angleDegrees * kDegToRad);
  // A static body does not move, so the velocities of its definition are dropped, just as
  // setVelocity refuses them later.
  if (def.type != BodyType::Static) {
    cpBodySetVelocity(b.body, toCp(def.velocity));
    cpBodySetAngularVelocity(b.body, def.angularVelocityDegrees * kDegToRad);
  }
  cpSpaceAddBody(w.space, b.body);
  w.fixMass(b);
  return {slot.index, slot.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
  Impl& w = *impl_;
  Impl::Body* b = w.findBody(id);
  if (!b) return;
  while (!b->colliders.empty()) w.destroyCollider(b->colliders.back());
  // Chipmunk shapes point to their body, so the loop above has removed them all first. It relies
  // on destroyCollider taking each collider off b->colliders.
  cpSpaceRemoveBody(w.space, b->body);
  cpBodyDestroy(b->body);
  // The slot goes last because it holds the cpBody's memory. For the same reason the body is ended
  // with cpBodyDestroy, which does not free it.
  w.bodies.remove({id.index, id.generation});
}

bool PhysicsWorld::isValid(BodyId id) const { return impl_->findBody(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.liveCount(); }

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
  // Only a dynamic body can be a drop, so it leaves the liquid solver before its type changes;
  // refreshDrop at the end decides anew whether it qualifies.
  impl_->unmakeDrop(id.index);
  b->type = type;
  // Chipmunk moves a sleeping body's shapes between indexes wrongly: wake it while it is still dynamic.
  wakeBody(b->body);
  cpBodySetType(b->body, toCp(type));
  // Chipmunk's type change resets mass and moment, so they have to be set again after it.
  impl_->fixMass(*b);
  wakeBody(b->body);
  impl_->refreshDrop(id.index);
}

Vec2 PhysicsWorld::position(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  // While a body is a drop, b->drop is its number in the liquid solver, which then holds the
  // position and velocity. The getters and setters below branch on it in the same way.
  if (b && b->drop != Impl::kNotDrop) return impl_->drops.position(b->drop);
  return b ? toVec(cpBodyGetPosition(b->body)) : Vec2{};
}

void PhysicsWorld::setPosition(BodyId id, Vec2 position) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(position)) return;
  if (b->drop != Impl::kNotDrop) return impl_->drops.setPosition(b->drop, position);
  cpBodySetPosition(b->body, toCp(position));
  // Chipmunk does not refresh a static body's shapes by itself; without this they would go on
  // colliding and answering queries at the old place.
  cpSpaceReindexShapesForBody(impl_->space, b->body);
  wakeBody(b->body);
}

float PhysicsWorld::angleDegrees(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  if (b && b->drop != Impl::kNotDrop) return 0;
  return b ? float(cpBodyGetAngle(b->body)) * kRadToDeg : 0.f;
}

void PhysicsWorld::setAngleDegrees(BodyId id, float degrees) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(degrees) || b->drop != Impl::kNotDrop) return;
  cpBodySetAngle(b->body, degrees * kDegToRad);
  cpSpaceReindexShapesForBody(impl_->space, b->body);
  wakeBody(b->body);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  if (b && b->drop != Impl::kNotDrop) return impl_->drops.velocity(b->drop);
  return b ? toVec(cpBodyGetVelocity(b->body)) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type == BodyType::Static || !finite(velocity)) return;
  if (b->drop != Impl::kNotDrop) return impl_->drops.setVelocity(b->drop, velocity);
  // Chipmunk's own setter wakes a sleeping body, so no wakeBody is needed.
  cpBodySetVelocity(b->body, toCp(velocity));
}

float PhysicsWorld::angularVelocityDegrees(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  if (b && b->drop != Impl::kNotDrop) return 0;
  return b ? float(cpBodyGetAngularVelocity(b->body)) * kRadToDeg : 0.f;
}

void PhysicsWorld::setAngularVelocityDegrees(BodyId id, float degreesPerSecond) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type == BodyType::Static || !finite(degreesPerSecond) || b->drop != Impl::kNotDrop) return;
  cpBodySetAngularVelocity(b->body, degreesPerSecond * kDegToRad);
}

float PhysicsWorld::gravityScale(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->gravityScale : 0.f;
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !finite(scale)) return;
  // The slot keeps the value for drops too, since gravityScale() reads it from there; the liquid
  // solver gets a copy.
  b->gravityScale = scale;
  if (b->drop != Impl::kNotDrop) return impl_->drops.setGravityScale(b->drop, scale);
  wakeBody(b->body);
}

float PhysicsWorld::linearDrag(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b ? b->linearDrag : 0.f;
}

void PhysicsWorld::setLinearDrag(BodyId id, float drag) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || !(drag >= 0) || !finite(drag)) return;
  b->linearDrag = drag;
  if (b->drop != Impl::kNotDrop) impl_->drops.setDrag(b->drop, drag);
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
  if (b->drop != Impl::kNotDrop) return impl_->drops.addForce(b->drop, force);
  // The centre of gravity is given in the body's frame but the force needs a world point. Applied
  // exactly there it causes no spin.
  cpBodyApplyForceAtWorldPoint(b->body, toCp(force), cpBodyLocalToWorld(b->body, cpBodyGetCenterOfGravity(b->body)));
}

void PhysicsWorld::addImpulse(BodyId id, Vec2 impulse) {
  Impl::Body* b = impl_->findBody(id);
  if (!b || b->type != BodyType::Dynamic || !finite(impulse)) return;
  if (b->drop != Impl::kNotDrop) {
    const uint32_t d = b->drop;
    // The velocity changes by impulse / mass: an impulse of (0, 2) on a drop of mass 0.5 adds (0,
    // 4).
    return impl_->drops.setVelocity(d, impl_->drops.velocity(d) + impulse / impl_->drops.mass(d));
  }
  cpBodyApplyImpulseAtWorldPoint(b->body, toCp(impulse),
                                 cpBodyLocalToWorld(b->body, cpBodyGetCenterOfGravity(b->body)));
}

float PhysicsWorld::mass(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  if (b && b->drop != Impl::kNotDrop) return impl_->drops.mass(b->drop);
  // Chipmunk gives kinematic and static bodies infinite mass; the type test turns that into 0.
  return b && b->type == BodyType::Dynamic ? float(cpBodyGetMass(b->body)) : 0.f;
}

bool PhysicsWorld::isAwake(BodyId id) const {
  const Impl::Body* b = impl_->findBody(id);
  return b && b->type != BodyType::Static && (b->drop != Impl::kNotDrop || !cpBodyIsSleeping(b->body));
}

void PhysicsWorld::wake(BodyId id) {
  if (Impl::Body* b = impl_->findBody(id)) wakeBody(b->body);
}

}  // namespace engine
