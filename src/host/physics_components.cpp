// The collider kinds and the rigid body: thin components that hand their changes to the physics
// service (physics.cpp) and answer geometric questions about themselves.

#include <algorithm>
#include <cmath>

#include "host/physics_internal.h"
#include "platform/describe.h"
#include "platform/physics.h"

namespace garrison {

using detail::PhysicsAccess;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Nearest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  // The tests run from corners to edges to face. d1 and d2 are the projections of ap on the two
  // edges from a; when neither is positive, p lies behind both and the corner a is nearest.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // vc is the unnormalised weight of c; at zero or below, p lies on the outer side of edge ab.
  // Since d1 - d3 is the squared length of ab, the quotient is the position along it: a=(0,0,0),
  // b=(1,0,0), c=(0,1,0), p=(0.25,-1,0) gives d1=0.25, d3=-0.75 and the point (0.25,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // With corners and edges ruled out, the weights become barycentric once divided by their sum.
  // For the same triangle and p=(0.25,0.25,1), va=0.5 and vb=vc=0.25, which gives (0.25,0.25,0), p
  // dropped onto the plane.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

// ---- Collider ----------------------------------------------------------------------------------

Collider::Collider() : serial_(detail::NextColliderSerial()) {}

void Collider::OnEnabled() {
  detail::RegisterCollider(PhysicsAccess::ImplOf(GetEngine().Get<Physics>()), *this);
}

void Collider::OnDisabled() {
  if (state_ != nullptr) detail::UnregisterCollider(*state_);
}

void Collider::OnDestroyed() {
  detail::ColliderDestroyed(GetEngine(), *this);
}

// Setters store the new value first and then come here, because the service gets only the state
// and has to read the value through its collider pointer. Without a state the value simply stays
// in the component.
void Collider::ShapeChanged() {
  if (state_ != nullptr) detail::ColliderShapeChanged(*state_);
}

void Collider::SetTrigger(bool trigger) {
  is_trigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(glm::vec3 local_center) {
  center = local_center;
  ShapeChanged();
}

// The search starts at the collider's own entity and climbs, so the nearest body wins. A body that
// is not in the simulation is passed over and the climb continues to the one above it.
RigidBody* Collider::AttachedRigidbody() const {
  for (const Entity* e = &GetEntity(); e != nullptr; e = e->Parent()) {
    if (RigidBody* body = e->GetComponent<RigidBody>(); body != nullptr && body->InSimulation()) return body;
  }
  return nullptr;
}

// The centre is scaled in the entity's frame before it is rotated. The absolute scale means a
// mirrored entity does not flip it: centre (1,0,0) with scale (-2,1,1) is offset by (2,0,0).
glm::vec3 Collider::WorldCenter() const {
  const Entity& e = GetEntity();
  return e.Position() + e.Rotation() * (center * Abs(e.LossyScale()));
}

// Only position and rotation are undone, never scale: a rotation keeps lengths, so the nearest
// point in the local frame is also nearest in the world. Each kind therefore gets the scale and
// applies it to its own dimensions, with the collider's centre as origin.
glm::vec3 Collider::ClosestPoint(glm::vec3 position) const {
  const Entity& e = GetEntity();
  const glm::vec3 scale = Abs(e.LossyScale());
  const glm::quat rotation = e.Rotation();
  const glm::vec3 origin = e.Position() + rotation * (center * scale);
  const glm::vec3 local = glm::inverse(rotation) * (position - origin);
  return origin + rotation * LocalClosestPoint(local, scale);
}

glm::vec3 BoxCollider::LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const {
  // Abs keeps -half at or below half, as clamp requires, even for a negative size. A point inside
  // the box comes back unchanged.
  const glm::vec3 half = Abs(size) * scale * 0.5f;
  return glm::clamp(local, -half, half);
}

void BoxCollider::SetSize(glm::vec3 new_size) {
  size = new_size;
  ShapeChanged();
}

glm::vec3 SphereCollider::LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const {
  // The largest scale axis keeps the sphere round: radius 0.5 with scale (1,2,1) gives r=1.
  const float r = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
  const float length = glm::length(local);
  // A point at the centre has length 0, which is never above r, so the division is not reached
  // with zero.
  return length <= r ? local : local * (r / length);
}

void SphereCollider::SetRadius(float new_radius) {
  radius = new_radius;
  ShapeChanged();
}

glm::vec3 CapsuleCollider::LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const {
  const int axis = std::clamp(direction, 0, 2);
  // The radius grows with the larger of the two scales across the axis; the scale along the axis
  // stretches only the height.
  const float cross = axis == 0 ? std::max(scale.y, scale.z)
                                : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
  const float r = std::fabs(radius) * cross;
  // Height includes both caps, so the inner segment is what remains after taking r from each end.
  // Height 2 and radius 0.5 leave 0.5 each way; height 0.5 would give -0.25, so it is held at 0
  // and the capsule acts as a sphere. The clamp below also needs this to be non-negative.
  const float half_segment = std::max(std::fabs(height) * scale[axis] * 0.5f - r, 0.0f);
  glm::vec3 on_axis(0.0f);
  on_axis[axis] = std::clamp(local[axis], -half_segment, half_segment);
  const glm::vec3 d = local - on_axis;
  const float length = glm::length(d);
  return length <= r ? local : on_axis + d * (r / length);
}

void CapsuleCollider::SetRadius(float new_radius) {
  radius = new_radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float new_height) {
  height = new_height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

// Tries every triangle and keeps the smallest squared distance, with -1 marking that none has been
// found yet. Unlike the other kinds, a point enclosed by the mesh is still moved to the surface.
// With no usable triangle the point itself is returned.
glm::vec3 MeshCollider::LocalClosestPoint(glm::vec3 local, glm::vec3 scale) const {
  glm::vec3 best = local;
  float best_distance = -1.0f;
  const std::size_t count = vertices.size();
  // Adding 2 to i, rather than taking 2 from the size, avoids unsigned wrap-around on an empty
  // list; leftover indices that do not fill a triangle are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    const glm::vec3 p = ClosestOnTriangle(local, vertices[indices[i]] * scale,
                                          vertices[indices[i + 1]] * scale, vertices[indices[i + 2]] * scale);
    const glm::vec3 d = p - local;
    const float distance = glm::dot(d, d);
    if (best_distance < 0.0f || distance < best_distance) {
      best_distance = distance;
      best = p;
    }
  }
  return best;
}

void MeshCollider::SetMesh(std::vector<glm::vec3> new_vertices, std::vector<std::uint32_t> new_indices) {
  vertices = std::move(new_vertices);
  indices = std::move(new_indices);
  MeshChanged();
}

// ---- RigidBody ---------------------------------------------------------------------------------

void RigidBody::OnEnabled() {
  detail::RegisterBody(PhysicsAccess::ImplOf(GetEngine().Get<Physics>()), *this);
}

void RigidBody::OnDisabled() {
  if (state_ != nullptr) detail::UnregisterBody(*state_);
}

void RigidBody::SetKinematic(bool kinematic) {
  is_kinematic = kinematic;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

void RigidBody::SetUseGravity(bool gravity) {
  use_gravity = gravity;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

void RigidBody::SetMass(float kilograms) {
  mass = kilograms;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

void RigidBody::SetDrag(float linear, float angular) {
  drag = linear;
  angular_drag = angular;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

void RigidBody::SetConstraints(RigidbodyConstraints frozen) {
  constraints = frozen;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
  collision_detection = mode;
  if (state_ != nullptr) detail::BodySettingsChanged(*state_);
}

glm::vec3 RigidBody::Velocity() const {
  return state_ != nullptr ? ToGlm(state_->rb->getLinearVelocity()) : pending_velocity_;
}

// Outside the simulation the velocity is kept as pending, and Velocity() reads it back from there.
// In the simulation, the kinematic flag tested is the one applied to the Bullet body, and a
// kinematic body ignores the call.
void RigidBody::SetVelocity(glm::vec3 velocity) {
  if (state_ == nullptr) {
    pending_velocity_ = velocity;
    return;
  }
  if (state_->kinematic) return;
  // The factor removes motion along frozen axes: factor (1,0,1) turns (3,5,0) into (3,0,0).
  state_->rb->setLinearVelocity(ToBt(velocity) * state_->rb->getLinearFactor());
  // Setting a zero velocity must not wake a sleeping body.
  if (glm::dot(velocity, velocity) > 0.0f) state_->rb->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
  return state_ != nullptr ? ToGlm(state_->rb->getAngularVelocity()) : pending_angular_velocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 angular_velocity) {
  if (state_ == nullptr) {
    pending_angular_velocity_ = angular_velocity;
    return;
  }
  if (state_->kinematic) return;
  state_->rb->setAngularVelocity(ToBt(angular_velocity) * state_->rb->getAngularFactor());
  if (glm::dot(angular_velocity, angular_velocity) > 0.0f) state_->rb->activate(true);
}

// Unlike a velocity, a force on a body outside the simulation is dropped, not kept. The empty
// optional says that no point of application was given.
void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (state_ != nullptr) detail::AddBodyForce(*state_, force, std::nullopt, mode);
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 world_position, ForceMode mode) {
  if (state_ != nullptr) detail::AddBodyForce(*state_, force, world_position, mode);
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (state_ != nullptr) detail::AddBodyTorque(*state_, torque, mode);
}

// Only records a target in the state; the pose does not change here, and a later call replaces a
// target still waiting.
void RigidBody::MovePosition(glm::vec3 position) {
  if (state_ != nullptr) state_->move_position = position;
}

void RigidBody::MoveRotation(glm::quat rotation) {
  if (state_ != nullptr) state_->move_rotation = rotation;
}

glm::vec3 RigidBody::Position() const {
  if (state_ == nullptr) return GetEntity().Position();
  const btTransform& pose = state_->rb->getWorldTransform();
  // Bullet's origin sits at the shape's centre, so the rotated offset is taken off to get the
  // entity's position: origin (0,3,0) with offset (0,1,0) and no rotation gives (0,2,0).
  return ToGlm(pose.getOrigin()) - ToGlm(pose.getRotation()) * state_->Offset();
}

glm::quat RigidBody::Rotation() const {
  if (state_ == nullptr) return GetEntity().Rotation();
  return ToGlm(state_->rb->getWorldTransform().getRotation());
}

bool RigidBody::IsSleeping() const {
  return state_ != nullptr && state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
  if (state_ == nullptr) return;
  btRigidBody& rb = *state_->rb;
  // Clearing the velocities keeps the old motion from resuming when the body wakes.
  if (!state_->kinematic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  // The forced variant is needed because setActivationState leaves a body marked
  // DISABLE_DEACTIVATION as it is.
  rb.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (state_ == nullptr) return;
  if (state_->kinematic) {
    // A kinematic body goes back to never dozing off; activate would leave it in the ordinary
    // active state, from which it could fall asleep again.
    state_->rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    state_->rb->activate(true);
  }
}

// ---- descriptions ------------------------------------------------------------------------------

void Collider::DescribeCommon(FieldVisitor& v) {
  v.Field("IsTrigger", is_trigger);
  v.Field("Center", center);
  v.Field("Friction", friction, Range::AtLeast(0));
  v.Field("Bounciness", bounciness, Range::Between(0, 1));
}

void BoxCollider::Describe(FieldVisitor& v) {
  DescribeCommon(v);
  v.Field("Size", size);
}

void SphereCollider::Describe(FieldVisitor& v) {
  DescribeCommon(v);
  v.Field("Radius", radius, Range::AtLeast(0));
}

void CapsuleCollider::Describe(FieldVisitor& v) {
  DescribeCommon(v);
  v.Field("Radius", radius, Range::AtLeast(0));
  v.Field("Height", height, Range::AtLeast(0));
  v.Field("Direction", direction, Range::Between(0, 2));
}

namespace {

// One constraint flag seen as a switch: read into a plain bool, then written back into the set.
void DescribeConstraint(FieldVisitor& v, std::string_view name, RigidbodyConstraints& set,
                        RigidbodyConstraints flag) {
  bool on = HasConstraint(set, flag);
  v.Field(name, on);
  const auto bits = static_cast<std::uint32_t>(set);
  const auto mask = static_cast<std::uint32_t>(flag);
  // Only the flag's own bits change, so other constraints in the set survive: bits 5 with mask 4
  // switched off leave 1.
  set = static_cast<RigidbodyConstraints>(on ? (bits | mask) : (bits & ~mask));
}

}  // namespace

void RigidBody::Describe(FieldVisitor& v) {
  v.Field("Mass", mass, Range::Above(0));
  v.Field("Drag", drag, Range::AtLeast(0));
  v.Field("AngularDrag", angular_drag, Range::AtLeast(0));
  v.Field("UseGravity", use_gravity);
  v.Field("IsKinematic", is_kinematic);
  DescribeConstraint(v, "FreezePositionY", constraints, RigidbodyConstraints::FreezePositionY);
  DescribeConstraint(v, "FreezeRotation", constraints, RigidbodyConstraints::FreezeRotation);
  bool continuous = collision_detection == CollisionDetection::Continuous;
  v.Field("ContinuousCollision", continuous);
  // The mode is shown as a switch, so any value other than Continuous is written back as Discrete.
  collision_detection = continuous ? CollisionDetection::Continuous : CollisionDetection::Discrete;
}

}  // namespace garrison
