// Physics on scene objects: rigid bodies and colliders as components over the physics world.
// Bodies follow their transforms when code moves them and transforms follow bodies after each
// step; contacts are delivered to the components of both sides after the step, in a fixed order.
#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/transient.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// Friction and bounciness shared by every collider that uses it; a change reaches them all.
class PhysicsMaterial2D {
 public:
  explicit PhysicsMaterial2D(float friction = 0.4f, float bounciness = 0) : values_{friction, bounciness} {}
  float friction() const { return values_.friction; }
  float bounciness() const { return values_.bounciness; }
  void setFriction(float friction);
  void setBounciness(float bounciness);

 private:
  friend class PhysicsSystem;
  PhysicsMaterial values_;
  MaterialId id_;  // in the world of worldSerial_
  uint64_t worldSerial_ = 0;
};

struct Collision {
  Collider* collider = nullptr;       // the other side; null when it was destroyed
  Collider* otherCollider = nullptr;  // this side
  Rigidbody* rigidbody = nullptr;     // the other side's body, when it has one
  GameObject* gameObject = nullptr;   // the other side's object; null when it was destroyed
  Vec2 point, normal;                 // world units; the normal points from the first collider to the second
  float relativeSpeed = 0;            // world units per second
};

struct RaycastHit2D {
  Collider* collider = nullptr;
  Vec2 point, normal;
  float distance = 0;  // 0 for a collider that contains the ray's origin
  float fraction = 0;
};

namespace detail {
// What a component that owns a body keeps (inside a Transient: never copied with a template).
struct BodyLink {
  BodyId body;
  uint64_t syncedVersion = 0;  // transform version the body last agreed with
};
}  // namespace detail

class Rigidbody : public Behaviour<Rigidbody> {
 public:
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float drag() const { return drag_; }  // linear, per second
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool fixed) { fixedRotation_ = fixed; }
  void addForce(Vec2 force);
  void addImpulse(Vec2 impulse);
  float mass() const;
  bool isAwake() const;
  void wakeUp();
  // Used by colliders that name no material of their own.
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Collider;
  friend class PhysicsSystem;
  void ensureBody();

  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool fixedRotation_ = false;
  Transient<detail::BodyLink> link_;
};

// A shape on an object. It joins the body of the nearest Rigidbody on its object or above it;
// without one it is fixed in place and follows its transform when code moves it. Every setting
// takes effect at once: give them at add time, addComponent<CircleCollider>({.radius = 2}), or
// through the setters, which rebuild a shape that exists. The object's layer is followed too.
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  float density() const { return density_; }
  void setDensity(float density);
  // Null: the body's, else the default.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  Rigidbody* attachedRigidbody() const { return run_.value.body.get(); }
  bool overlapPoint(Vec2 worldPoint) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider() = default;
  Collider(bool isTrigger, float density, std::shared_ptr<PhysicsMaterial2D> material)
      : isTrigger_(isTrigger), density_(density), sharedMaterial_(std::move(material)) {}
  Collider(const Collider&) = default;
  // The shape in world units on this object's transform (scale and rotation applied by the caller).
  virtual ColliderDef shape() const = 0;
  // After a setting changed: a shape that exists is made again from the settings.
  void settingsChanged();
  void layerChanged() override { settingsChanged(); }

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  void create();
  void rebuild();

  bool isTrigger_ = false;
  float density_ = 1;
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial_;
  struct Runtime {
    ColliderId id;
    Ref<Rigidbody> body;
    Vec3 builtScale;
    detail::BodyLink ownBody;  // only when no Rigidbody carries this collider
  };
  Transient<Runtime> run_;
};

class CircleCollider : public Behaviour<CircleCollider, Collider> {
 public:
  struct Def {
    float radius = 0.5f;
    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
  };
  CircleCollider() = default;
  CircleCollider(Def def);

  float radius() const { return radius_; }
  void setRadius(float radius);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

 protected:
  ColliderDef shape() const override;

 private:
  float radius_ = 0.5f;
  Vec2 offset_;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  struct Def {
    Vec2 size{1, 1};
    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
  };
  BoxCollider() = default;
  BoxCollider(Def def);

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

 protected:
  ColliderDef shape() const override;

 private:
  Vec2 size_{1, 1};
  Vec2 offset_;
};

class PolygonCollider : public Behaviour<PolygonCollider, Collider> {
 public:
  struct Def {
    std::vector<Vec2> points;  // object-local, convex hull used
    bool isTrigger = false;
    float density = 1;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
  };
  PolygonCollider() = default;
  PolygonCollider(Def def);

  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  ColliderDef shape() const override;

 private:
  std::vector<Vec2> points_;
};

// A line through points; the points can be replaced while the game runs.
class EdgeCollider : public Behaviour<EdgeCollider, Collider> {
 public:
  struct Def {
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};  // object-local, at least two
    bool isTrigger = false;
    float density = 1;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
  };
  EdgeCollider() = default;
  EdgeCollider(Def def);

  const std::vector<Vec2>& points() const { return points_; }
  bool setPoints(std::vector<Vec2> points);  // false, keeping the old ones, for fewer than two

 protected:
  ColliderDef shape() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// Runs the world inside the engine's fixed step.
class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine, const WorldDef& def = tunedWorld());
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Null when no physics is running.
  static PhysicsSystem* current();
  static WorldDef tunedWorld();

  // Waits for a step in flight first, so the world is never used while it steps.
  PhysicsWorld& world() {
    world_.waitForStep();
    return world_;
  }
  void physicsStep(float seconds) override;
  // The world steps on a worker between the two while the frame is drawn.
  void startPhysicsStep(float seconds) override;
  void finishPhysicsStep() override;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class PhysicsMaterial2D;
  struct Linked {
    Ref<Component> owner;
    detail::BodyLink* link;
    bool dynamic;  // a Rigidbody; a lone collider's body is static
  };
  void link(Component& owner, detail::BodyLink& link, bool dynamic);
  MaterialId materialFor(const std::shared_ptr<PhysicsMaterial2D>& material);
  void followTransforms();
  void writeBack();
  void deliver();

  Engine& engine_;
  PhysicsWorld world_;
  uint64_t serial_;
  std::vector<Linked> linked_;
  MaterialId defaultMaterial_;
};

// Game-facing queries and settings of the running world.
class Physics2D {
 public:
  static Vec2 gravity();
  static void setGravity(Vec2 gravity);
  static void setLayerCollision(int layerA, int layerB, bool collide);
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                              uint32_t layerMask = kAllLayers);
  // The first collider containing the point, or null.
  static Collider* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
};

}  // namespace engine
