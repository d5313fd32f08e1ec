#pragma once
// Physics: colliders, rigid bodies, trigger and collision contacts, and scene queries.
//
// Who owns a pose
//   Dynamic bodies: the simulation owns the pose and the entity follows — after each step the body
//   writes its position and rotation back to its entity. Everything else (static colliders,
//   kinematic bodies, colliders under a body's entity) follows its entity: the entity's transform
//   is pushed to the simulation before each step, only when Entity::TransformVersion() moved on.
//   A collider without a body that is moved is treated as kinematic from then on (it wakes what it
//   touches). Setting a dynamic body's entity transform teleports the body (its velocity is kept).
//
// One physics step (Physics::PhysicsStep, after the components' OnPhysicsStep)
//   1. Changed transforms, shape sizes, trigger flags and body settings go to the simulation;
//      pending MovePosition/MoveRotation are applied.
//   2. The simulation advances by one step.
//   3. Dynamic bodies (and kinematic bodies moved with MovePosition) write their pose back.
//   4. Contacts are found and delivered, in this order, each group sorted by the creation order of
//      the two colliders (the older collider of a pair first, then the younger):
//        a. OnTriggerExit for overlaps that ended (including those ended by a disable, see below),
//        b. OnTriggerEnter for overlaps that began,
//        c. pass-throughs of continuous bodies: OnTriggerEnter then OnTriggerExit of the same pair,
//        d. OnCollisionEnter for touches that began.
//      Each event goes to both sides: first the older collider's side, then the younger's. A side is
//      the collider's entity and, when the collider belongs to a body on a parent entity, that
//      body's entity too; every enabled component there (active in hierarchy, not being destroyed)
//      is called in component order with the OTHER collider as argument. An exit goes to the body
//      entity that heard the enter, even when the collider has left that body since (the body
//      disabled or destroyed, the collider re-parented).
//      All events of a step are collected before the first is delivered; each call re-checks that
//      both colliders still exist, so a callback may disable, move or destroy anything. What a
//      callback changes shows at the next step.
//
// Trigger rule
//   A trigger event needs at least one trigger collider in the pair, and at least one of the two
//   colliders must belong to a rigid body (its own entity's or a parent's, dynamic or kinematic).
//   Two colliders without any body never report (a floor area and a wall). Both colliders must be
//   enabled, on entities active in hierarchy, on layers that collide in the layer matrix.
//   An overlap is the exact shapes touching or interpenetrating.
//
// Ends of overlaps that are not movement
//   Disabling a collider or deactivating its entity takes it out of the simulation at once (queries
//   stop seeing it immediately); its overlaps end there and their OnTriggerExit comes at the next
//   physics step (group a), like any other exit.
//   Destroying a collider or its entity ends its overlaps when the destruction takes effect (at the
//   end of the frame that asked for it, or at once outside a frame) and their OnTriggerExit is
//   delivered right then, while the collider still exists; so are exits still pending from an
//   earlier disable. The other side is never handed a freed collider.
//   A side that is being destroyed or is inactive gets no call. Disabling and re-enabling between
//   two steps gives an exit and a new enter at that step. A scene unload calls no component of the
//   unloading scene; survivors still get their exits.
//
// Collision enter
//   OnCollisionEnter when two solid (non-trigger) colliders begin to touch and at least one of
//   them belongs to a dynamic body. A touch lasts while the contact persists (within 2 cm); a body
//   that bounces away and comes back gets a new enter each time.
//
// Fast bodies
//   Contacts are found at the end of each step (discrete): a body that moves further in one step
//   than a trigger is thick can pass it unseen. A body with CollisionDetection::Continuous sweeps
//   its shape from its old pose to the new one against triggers each step: a trigger it crossed
//   completely reports enter then exit in that step (group c); it also uses swept contact against
//   solid colliders so that it does not tunnel through thin walls.
//
// Queries (all immediate, on the simulation's current state)
//   They see colliders as of the last physics step or SyncTransforms(); colliders enabled since
//   then are seen at their pose when they were enabled. Set auto_sync_transforms to push every
//   changed transform before each query instead. Shapes are exact: broadphase bounds first, then
//   an exact shape test. Results are ordered:
//     OverlapSphere / OverlapCapsule: by distance from the query centre (the capsule's segment) to
//       the collider's centre, nearest first; equal distances by creation order. The buffer forms
//       fill the nearest `results.size()` colliders and return how many they wrote.
//     Raycast: the nearest hit.  SphereCastAll: by distance along the cast, nearest first, equal
//       distances by creation order; colliders already overlapping the sphere at the start come
//       first with distance 0, their point the closest point of the collider to the start and
//       their normal opposite to the cast direction.
//   A ray that starts inside a collider does not hit that collider; meshes are hit from the front.
//
// Sizes and scale
//   Collider sizes are in the entity's local space and scale with its lossy scale (a sphere by the
//   largest axis, a capsule's radius by the larger of its two cross axes). Changing a size field
//   (or calling its setter) re-creates the shape; setters take effect at once, plain field writes at
//   the next step.
//
// Bodies and colliders
//   A RigidBody uses the first enabled solid collider of its own entity (else its first trigger)
//   as its shape; the entity's other colliders and colliders of child entities move with the body
//   and count as the body's (AttachedRigidbody). A MeshCollider is never a body's shape: it is
//   static ground or moves with its entity. A body without a collider still moves and falls.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/layer_mask.h"
#include "platform/object.h"

namespace garrison {

class Collider;
class RigidBody;

namespace detail {
struct ColliderState;
struct BodyState;
struct PhysicsAccess;
}  // namespace detail

// Whether a query reports trigger colliders; UseDefault follows PhysicsSettings::queries_hit_triggers.
enum class QueryTriggers : std::uint8_t { UseDefault, Ignore, Collide };

// How RigidBody::AddForce reads its vector.
enum class ForceMode : std::uint8_t {
  Force,           // newtons, applied over the next step (mass matters)
  Acceleration,    // m/s², applied over the next step (mass ignored)
  Impulse,         // N·s, at once (mass matters)
  VelocityChange,  // m/s, at once (mass ignored)
};

// Axes a body may not move or turn along (world axes). Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
         static_cast<std::uint32_t>(flag);
}

enum class CollisionDetection : std::uint8_t { Discrete, Continuous };

// What OnCollisionEnter receives: the contact as seen from the receiving side.
struct Collision {
  Handle<Collider> collider;           // the other collider
  Handle<RigidBody> rigidbody;         // the other collider's body; empty when it has none
  Handle<Collider> this_collider;      // the receiving side's collider of the pair
  glm::vec3 point{0.0f};               // world point of the deepest contact, on the other collider
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider towards the receiving one
  // Receiving body's velocity minus the other's, taken before the step that made the contact
  // (the impact velocity, not the bounce).
  glm::vec3 relative_velocity{0.0f};
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Handle<Collider> collider;
};

// ---- colliders ---------------------------------------------------------------------------------

// The base of the collider kinds. The entity's layer is the collider's layer.
class Collider : public Component {
 public:
  enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };

  // Configuration (authored; writes are picked up at the next step, setters act at once) --------
  bool is_trigger = false;
  glm::vec3 center{0.0f};   // shape centre in the entity's local space
  float friction = 0.5f;    // a contact uses the mean of the two sides
  float bounciness = 0.0f;  // restitution 0..1; a contact uses the larger of the two sides

  virtual Kind ShapeKind() const = 0;
  bool IsTrigger() const { return is_trigger; }
  void SetTrigger(bool trigger);
  void SetCenter(glm::vec3 local_center);

  // The body this collider belongs to: its entity's RigidBody or the nearest parent's, if enabled.
  RigidBody* AttachedRigidbody() const;
  // The point of the shape nearest to `position` (world); `position` itself when it is inside.
  glm::vec3 ClosestPoint(glm::vec3 position) const;
  // World centre of the shape.
  glm::vec3 WorldCenter() const;
  // Creation order of colliders; orders contacts and equal-distance query results.
  std::uint64_t CreationSerial() const { return serial_; }
  // In the simulation now (enabled, entity active, registered with the physics service).
  bool InSimulation() const { return state_ != nullptr; }

  void OnEnabled() final;
  void OnDisabled() final;
  void OnDestroyed() final;

 protected:
  Collider();
  // The settings every shape shares ("IsTrigger", "Center", "Friction", "Bounciness").
  void DescribeCommon(FieldVisitor& v);
  // Called by the kinds' setters: the shape is rebuilt now if the collider is in the simulation.
  void ShapeChanged();
  // Closest point in the shape's own frame (centre at the origin, unscaled sizes times `scale`).
  virtual glm::vec3 LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const = 0;

 private:
  friend struct detail::PhysicsAccess;
  detail::ColliderState* state_ = nullptr;
  std::uint64_t serial_ = 0;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths, local space
  Kind ShapeKind() const override { return Kind::Box; }
  void SetSize(glm::vec3 new_size);
  void Describe(FieldVisitor& v) override;

 protected:
  glm::vec3 LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  Kind ShapeKind() const override { return Kind::Sphere; }
  void SetRadius(float new_radius);
  void Describe(FieldVisitor& v) override;

 protected:
  glm::vec3 LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const override;
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; never less than 2 × radius
  int direction = 1;    // axis of the capsule: 0 = x, 1 = y, 2 = z
  Kind ShapeKind() const override { return Kind::Capsule; }
  void SetRadius(float new_radius);
  void SetHeight(float new_height);
  void SetDirection(int axis);
  void Describe(FieldVisitor& v) override;

 protected:
  glm::vec3 LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const override;
};

// Static ground or walls from triangles (local space; three indices per triangle). Never a body's
// shape; it follows its entity like any collider without a body.
class MeshCollider final : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  Kind ShapeKind() const override { return Kind::Mesh; }
  // Replaces the triangles (indices out of range drop their triangle).
  void SetMesh(std::vector<glm::vec3> new_vertices, std::vector<std::uint32_t> new_indices);
  // Bumped by SetMesh; plain writes to the vectors need MeshChanged() to be seen.
  void MeshChanged() {
    ++mesh_revision_;
    ShapeChanged();
  }
  std::uint64_t MeshRevision() const { return mesh_revision_; }

 protected:
  glm::vec3 LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const override;

 private:
  std::uint64_t mesh_revision_ = 0;
};

// ---- rigid bodies ------------------------------------------------------------------------------

class RigidBody final : public Component {
 public:
  // Configuration (authored; writes are picked up at the next step, setters act at once) --------
  float mass = 1.0f;           // kg, above 0
  float drag = 0.0f;           // linear damping per second, 0..
  float angular_drag = 0.05f;  // angular damping per second, 0..
  bool use_gravity = true;
  bool is_kinematic = false;  // moved by its entity or MovePosition, not by forces
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetection collision_detection = CollisionDetection::Discrete;

  bool IsKinematic() const { return is_kinematic; }
  // Switching to dynamic starts from rest; switching to kinematic stops the body where it is.
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool gravity);
  void SetMass(float kilograms);
  void SetDrag(float linear, float angular);
  void SetConstraints(RigidbodyConstraints frozen);
  void SetCollisionDetection(CollisionDetection mode);

  // Linear velocity (m/s, world). For a kinematic body: its movement over the last step.
  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);
  // Angular velocity (radians per second, world axes).
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 angular_velocity);

  // Forces act on dynamic bodies in the simulation; otherwise they do nothing.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 world_position, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // Moves the body at the next step: a kinematic body travels there (pushing dynamic bodies on the
  // way), a dynamic one is placed there keeping its velocity. The entity follows after the step.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);
  // The body's pose in its entity's terms (the entity's position and rotation as the body sees it).
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  // A sleeping body is not simulated until something touches it, a force or velocity is applied,
  // its entity is moved or WakeUp is called. Resting dynamic bodies fall asleep by themselves.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  bool InSimulation() const { return state_ != nullptr; }

  // Content names the constraints as switches ("FreezeRotation", "FreezePositionY").
  void Describe(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend struct detail::PhysicsAccess;
  detail::BodyState* state_ = nullptr;
  // Velocities set while the body is out of the simulation; applied when it enters.
  glm::vec3 pending_velocity_{0.0f};
  glm::vec3 pending_angular_velocity_{0.0f};
};

// ---- the service -------------------------------------------------------------------------------

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
  bool queries_hit_triggers = true;       // what QueryTriggers::UseDefault means
  bool auto_sync_transforms = false;      // push changed transforms before every query
  float sleep_linear_speed = 0.05f;       // m/s below which a body may fall asleep
  float sleep_angular_speed = 0.05f;      // rad/s below which a body may fall asleep
};

class Physics final : public EngineService {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Settings -------------------------------------------------------------------------------------
  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 gravity);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  void SetAutoSyncTransforms(bool sync);
  // The 32×32 layer matrix (symmetric). All pairs collide by default.
  void SetLayerCollision(int layer_a, int layer_b, bool collide);
  bool LayersCollide(int layer_a, int layer_b) const;
  // The layers that layer `layer` collides with.
  LayerMask CollisionMask(int layer) const;

  // Step (called by the engine after the components' OnPhysicsStep) ----------------------------
  void PhysicsStep(float step) override;
  // Overlaps with colliders of an unloading scene end without calls to that scene's components.
  void SceneUnloading() override;
  // Pushes changed entity transforms and sizes to the simulation without stepping.
  void SyncTransforms();

  // Queries (orders: see the top of this header) -------------------------------------------------
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::All(),
                                       QueryTriggers triggers = QueryTriggers::UseDefault);
  int OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results,
                    LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseDefault);
  // Capsule between the centres of its two end spheres.
  std::vector<Collider*> OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                        LayerMask mask = LayerMask::All(),
                                        QueryTriggers triggers = QueryTriggers::UseDefault);
  int OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::span<Collider*> results,
                     LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseDefault);
  // Nearest hit along `direction` (any length, not zero) within max_distance.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance = kInfinity,
               LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseDefault);
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
               LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseDefault);
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float max_distance = kInfinity, LayerMask mask = LayerMask::All(),
                                        QueryTriggers triggers = QueryTriggers::UseDefault);
  // Same as Collider::ClosestPoint.
  glm::vec3 ClosestPoint(const Collider& collider, glm::vec3 position) const;

  // Diagnostics ----------------------------------------------------------------------------------
  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;
  // Trigger overlaps currently open (pairs).
  std::size_t OverlapCount() const;
  // Bodies the next step simulates: awake ones, dynamic or kinematic. Sleeping bodies cost
  // nothing per step, so this is what a resting heap should bring to zero.
  std::size_t AwakeBodyCount() const;
  // Collider pairs whose bounds overlap and that may touch (the broadphase's pair list): each is
  // tested shape against shape while one side is awake.
  std::size_t ContactPairCount() const;

  struct Impl;

 private:
  friend struct detail::PhysicsAccess;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
