#pragma once
// Bullet-side bookkeeping of the physics service; only src/host sees it.
//
// Every collider in the simulation has a ColliderState, every rigid body a BodyState. A collider
// takes one of three roles:
//   Static     no body anywhere above it: a static Bullet object, asleep, paired with nothing static.
//   Moved      belongs to a body but is not its shape, or is a static collider that has been moved:
//              a kinematic Bullet object that follows its entity's transform.
//   BodyShape  the shape of its entity's RigidBody; the btRigidBody lives in the BodyState.
// The Bullet objects' user pointer is the ColliderState (null for a body without a collider), so
// broadphase and narrowphase callbacks get back to the game objects in one step.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics.h"

namespace garrison::detail {

enum class Role : std::uint8_t { Static, Moved, BodyShape };

// The collider settings a built shape was made from; a difference means "rebuild".
struct ShapeKey {
  Collider::Kind kind = Collider::Kind::Box;
  glm::vec3 dims{0.0f};  // box size / (radius, height, direction) / (mesh revision, 0, 0)
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ColliderState {
  Physics::Impl* impl = nullptr;
  Collider* collider = nullptr;
  std::size_t index = 0;  // in Impl::colliders
  Role role = Role::Static;
  BodyState* attached = nullptr;            // the body this collider belongs to (own entity or a parent)
  std::unique_ptr<btCollisionShape> shape;  // null when the collider has no valid geometry
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;  // Static and Moved roles
  ShapeKey key;
  bool applied_trigger = false;
  float applied_friction = -1.0f;
  float applied_bounciness = -1.0f;
  glm::vec3 offset{0.0f};  // scaled centre in the entity frame
  std::uint64_t synced_version = ~std::uint64_t{0};
  std::uint64_t query_stamp = 0;  // dedupes multi-point results within one query
  // The shape was rebuilt since the last simulation step: its overlaps are tested again even when
  // both sides are asleep, since a sleeper's standing overlap only holds while nothing changed.
  bool reshaped = false;

  btCollisionObject* Object() const;
  bool InWorld() const { return Object() != nullptr && shape != nullptr; }
  std::uint64_t Serial() const { return collider->CreationSerial(); }
};

struct BodyState {
  Physics::Impl* impl = nullptr;
  RigidBody* body = nullptr;
  std::size_t index = 0;  // in Impl::bodies
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btEmptyShape> empty_shape;
  ColliderState* shape_owner = nullptr;
  std::vector<ColliderState*> members;  // colliders attached to this body (the shape among them)
  bool active_before_step = false;
  // Settings as applied to the btRigidBody.
  bool kinematic = false;
  bool gravity = true;
  float mass = 1.0f;
  float drag = 0.0f;
  float angular_drag = 0.0f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetection detection = CollisionDetection::Discrete;
  std::uint64_t synced_version = ~std::uint64_t{0};
  std::optional<glm::vec3> move_position;
  std::optional<glm::quat> move_rotation;
  bool write_back = false;  // a kinematic body moved by MovePosition gives its pose to the entity
  btVector3 pre_step_velocity{0, 0, 0};
  btTransform pre_step_pose = btTransform::getIdentity();

  glm::vec3 Offset() const { return shape_owner ? shape_owner->offset : glm::vec3(0.0f); }
};

// The one door between the components and the service internals.
struct PhysicsAccess {
  static ColliderState* State(const Collider& collider) { return collider.state_; }
  static void SetState(Collider& collider, ColliderState* state) { collider.state_ = state; }
  static BodyState* State(const RigidBody& body) { return body.state_; }
  static void SetState(RigidBody& body, BodyState* state) { body.state_ = state; }
  static glm::vec3& PendingVelocity(RigidBody& body) { return body.pending_velocity_; }
  static glm::vec3& PendingAngularVelocity(RigidBody& body) { return body.pending_angular_velocity_; }
  static Physics::Impl& ImplOf(Physics& physics) { return *physics.impl_; }
};

// Service entry points used by the components (defined in physics.cpp).
std::uint64_t NextColliderSerial();
void RegisterCollider(Physics::Impl& impl, Collider& collider);
void UnregisterCollider(ColliderState& state);
void ColliderShapeChanged(ColliderState& state);
void ColliderDestroyed(Engine& engine, Collider& collider);
void RegisterBody(Physics::Impl& impl, RigidBody& body);
void UnregisterBody(BodyState& state);
void BodySettingsChanged(BodyState& state);
void AddBodyForce(BodyState& state, glm::vec3 force, std::optional<glm::vec3> at, ForceMode mode);
void AddBodyTorque(BodyState& state, glm::vec3 torque, ForceMode mode);

glm::vec3 ToGlm(const btVector3& v);
btVector3 ToBt(glm::vec3 v);
glm::quat ToGlm(const btQuaternion& q);
btQuaternion ToBt(glm::quat q);

}  // namespace garrison::detail
