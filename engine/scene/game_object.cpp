/*
 * Turns calls on objects and their transforms into stored local values and requests to the engine.
 * Pose setters write values relative to the parent and stamp the transform, while world getters
 * work them out afresh by walking up the parent links, so no cached world pose can go stale.
 * Creating, attaching, activating and reparenting are handed to the current Engine, which must
 * therefore exist by then.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Defaulted here because destroying the component list needs the full Component type.
GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, GameObject* parent) {
  return Engine::current().createObject(std::move(name), parent);
}

void GameObject::attach(std::unique_ptr<Component> component) { Engine::current().attach(*this, std::move(component)); }

// Only the object's own flag changes here; the engine derives the effective state, so under an
// inactive parent nothing else follows.
void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::current().updateActiveInHierarchy(*this);
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  if (layer_ == layer) return;
  layer_ = layer;
  // By index, since layerChanged may attach a component and reallocate the list. Children keep
  // their own layer.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->layerChanged();
}

std::string GameObject::path() const {
  std::string result = name_;
  for (const GameObject* p = transform_.parent_; p; p = p->transform_.parent_) result = p->name_ + "/" + result;
  return result;
}

namespace {

// A 2D affine pose: world = position + R(rotation) * (scale * local).
Vec2 applyPose(Vec2 local, Vec3 position, float rotationDegrees, Vec3 scale) {
  // Scale first, then rotation, then offset: local (1, 0) with scale 2, 90 degrees and position
  // (5, 0) gives (5, 2).
  const float radians = rotationDegrees * kDegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  const float x = local.x * scale.x, y = local.y * scale.y;
  return {position.x + c * x - s * y, position.y + s * x + c * y};
}

// Undoes applyPose in reverse order. An axis with zero scale has no inverse, so it yields 0
// instead of dividing.
Vec2 invertPose(Vec2 world, Vec3 position, float rotationDegrees, Vec3 scale) {
  const float radians = -rotationDegrees * kDegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  const float dx = world.x - position.x, dy = world.y - position.y;
  const float x = c * dx - s * dy, y = s * dx + c * dy;
  return {scale.x != 0 ? x / scale.x : 0, scale.y != 0 ? y / scale.y : 0};
}

}  // namespace

void Transform::setLocalPosition(Vec3 position) {
  localPosition_ = position;
  stamp();
}

void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  stamp();
}

void Transform::setLocalScale(Vec3 scale) {
  localScale_ = scale;
  stamp();
}

void Transform::setLocalPose(Vec2 position, float degrees) {
  localPosition_.x = position.x;
  localPosition_.y = position.y;
  localRotation_ = degrees;
  stamp();
}

// Only x and y go through the parents' rotation and scale; z is a plain sum, so 2 under a parent
// at 3 is 5.
Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  const Transform& p = parent_->transform_;
  const Vec2 xy = p.transformPoint(localPosition_.xy());
  return {xy.x, xy.y, p.position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 position) {
  if (!parent_) {
    setLocalPosition(position);
    return;
  }
  const Transform& p = parent_->transform_;
  // Under a parent scaled to 0 on an axis, the local value there becomes 0 and the requested
  // position can't be reached.
  const Vec2 local = p.inverseTransformPoint(position.xy());
  setLocalPosition({local.x, local.y, position.z - p.position().z});
}

// Degrees add up without wrapping: 270 under 180 reads 450.
float Transform::rotation() const { return parent_ ? parent_->transform_.rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float degrees) {
  setLocalRotation(parent_ ? degrees - parent_->transform_.rotation() : degrees);
}

// A per-axis product that leaves out any rotation between the levels.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->transform_.lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::transformPoint(Vec2 local) const {
  Vec2 world = applyPose(local, localPosition_, localRotation_, localScale_);
  for (const GameObject* p = parent_; p; p = p->transform_.parent_) {
    const Transform& t = p->transform_;
    world = applyPose(world, t.localPosition_, t.localRotation_, t.localScale_);
  }
  return world;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  // The outermost pose has to be undone first, so the recursion reaches the root before this
  // transform's own pose is inverted.
  Vec2 local = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
  return invertPose(local, localPosition_, localRotation_, localScale_);
}

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
  // Read before the parent changes, as both are derived through it. Scale is not compensated, so
  // the world size may change.
  const Vec3 worldPosition = position();
  const float worldRotation = rotation();
  Engine::current().setParent(*owner_, parent);
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
}

int Transform::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->transform_.children_ : owner_->scene_->roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), owner_) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->transform_.children_ : owner_->scene_->roots;
  siblings.erase(std::find(siblings.begin(), siblings.end(), owner_));
  // Clamped after the removal, so index is the final place: moving A to 1 in A, B, C gives B, A,
  // C.
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), owner_);
}

// Larger than any real list, so the clamp turns it into the end.
void Transform::setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }

GameObject* Transform::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed search below one goes on to the next.
    if (GameObject* found = child->transform_.find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Transform::stamp() {
  static uint64_t counter = 0;
  version_ = ++counter;
}

// The newest stamp on the way up. With own stamp 7 and a parent stamped 9 it reads 9; a shared
// counter keeps one transform's change from hiding behind another's larger number.
uint64_t Transform::hierarchyVersion() const {
  uint64_t newest = version_;
  for (const GameObject* p = parent_; p; p = p->transform_.parent_) newest = std::max(newest, p->transform_.version_);
  return newest;
}

bool Transform::isChildOf(const GameObject& ancestor) const {
  // Starts at the object itself, so an object counts as its own child.
  for (const GameObject* p = owner_; p; p = p->transform_.parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace engine
