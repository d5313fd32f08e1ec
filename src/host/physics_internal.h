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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

// Contact distance (m) at or below which two shapes count as touching.
inline constexpr float kTouchDistance = 1e-4f;
// Longest ray or sweep; "infinite" queries are clipped here to keep the maths finite.
inline constexpr float kMaxQueryDistance = 1.0e5f;
inline constexpr float kMinExtent = 1e-4f;
inline constexpr int kAllGroups = -1;

// Broadphase groups, given at insertion. Pairs whose group and mask do not match never enter the
// pair list, and that test reads only the broadphase's own fields: a crowd of kinematic enemies
// (their capsules and markers found by queries, never by contacts) is sorted out of each other's
// pairs at the cost of two ANDs, however densely it stands. The broadphase filter keeps the
// finer rules. Queries test their own masks and never these.
inline constexpr int kDynamicGroup = 1;  // belongs to a dynamic body
inline constexpr int kFixedGroup = 2;    // solid and not dynamic: static, kinematic or moved
inline constexpr int kTriggerGroup = 4;

struct BroadphaseFilterBits {
  int group = kAllGroups;
  int mask = kAllGroups;
};

// Solids that are not dynamic pair only with dynamic bodies and triggers: two solid colliders
// neither of which is dynamic neither push each other nor report.
inline BroadphaseFilterBits FilterBitsFor(bool trigger, bool dynamic) {
  if (trigger) return {kTriggerGroup, kAllGroups};
  if (dynamic) return {kDynamicGroup, kAllGroups};
  return {kFixedGroup, kDynamicGroup | kTriggerGroup};
}

inline ColliderState* StateOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

inline bool IsTriggerObject(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

inline glm::vec3 Abs(glm::vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

struct OpenPair {
  std::uint64_t sa = 0;  // older collider's serial
  std::uint64_t sb = 0;
  Handle<Collider> a;
  Handle<Collider> b;
  // The entity of the body each collider belonged to when the overlap began, when that is not the
  // collider's own entity: it heard the enter, so it hears the exit, even once the collider has
  // left that body (the body disabled or destroyed, the collider re-parented).
  Handle<Entity> body_a;
  Handle<Entity> body_b;
  bool SameAs(const OpenPair& other) const { return sa == other.sa && sb == other.sb; }
  friend bool operator<(const OpenPair& x, const OpenPair& y) {
    return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
  }
};

// The entity of the collider's body when it is another entity (a parent); else none.
inline Handle<Entity> BodyEntityOf(const ColliderState& state) {
  if (state.attached == nullptr) return {};
  Entity& entity = state.attached->body->GetEntity();
  return &entity == &state.collider->GetEntity() ? Handle<Entity>() : Handle<Entity>(entity);
}

inline OpenPair MakePair(ColliderState& x, ColliderState& y) {
  ColliderState& older = x.Serial() < y.Serial() ? x : y;
  ColliderState& younger = &older == &x ? y : x;
  return {older.Serial(),
          younger.Serial(),
          Handle<Collider>(older.collider),
          Handle<Collider>(younger.collider),
          BodyEntityOf(older),
          BodyEntityOf(younger)};
}

inline bool Contains(const std::vector<OpenPair>& sorted, const OpenPair& pair) {
  return std::binary_search(sorted.begin(), sorted.end(), pair);
}

enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, PassThrough, CollisionEnter };

struct ContactEvent {
  EventKind kind = EventKind::TriggerEnter;
  OpenPair pair;
  // Collisions only, in the terms of pair.a (A) and pair.b (B).
  glm::vec3 point_on_a{0.0f};
  glm::vec3 point_on_b{0.0f};
  glm::vec3 normal_on_b{0.0f, 1.0f, 0.0f};  // from B towards A
  glm::vec3 velocity_a{0.0f};
  glm::vec3 velocity_b{0.0f};
};

}  // namespace garrison::detail

namespace garrison {

// The internals are written in these names.
using detail::Abs;
using detail::BodyEntityOf;
using detail::BodyState;
using detail::ColliderState;
using detail::ContactEvent;
using detail::Contains;
using detail::EventKind;
using detail::IsTriggerObject;
using detail::kAllGroups;
using detail::kMaxQueryDistance;
using detail::kMinExtent;
using detail::kTouchDistance;
using detail::MakePair;
using detail::MakeTransform;
using detail::OpenPair;
using detail::PhysicsAccess;
using detail::Role;
using detail::ShapeKey;
using detail::StateOf;
using detail::ToBt;
using detail::ToGlm;

// The service internals, one object per Physics. Its member functions live in the file of their
// section (see the index at the top of physics.cpp).
struct Physics::Impl {
  class Dispatcher final : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* configuration, Impl& owner)
        : btCollisionDispatcher(configuration), impl_(owner) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if (!a->isActive() && !b->isActive() && !Reshaped(a) && !Reshaped(b)) return false;
      return impl_.PairAllowed(a, b);
    }
    Impl& Owner() { return impl_; }

   private:
    Impl& impl_;
  };

  struct BroadphaseFilter final : btOverlapFilterCallback {
    explicit BroadphaseFilter(Impl& owner) : impl(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
          (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
        return false;
      }
      return impl.BroadphaseAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    Impl& impl;
  };

  explicit Impl(Engine& owner_engine);
  ~Impl();

  // ---- filtering (physics_step.cpp) ------------------------------------------------------------

  static bool IsDynamic(const ColliderState& state);
  bool BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher_ref,
                           const btDispatcherInfo& info);
  void ConvexTriggerPair(const btCollisionObject* a, const btCollisionObject* b);
  static bool Reshaped(const btCollisionObject* object);
  static bool ConvexOverlap(const btCollisionObject* a, const btCollisionObject* b);

  // ---- bodies of colliders (physics.cpp) -------------------------------------------------------

  static BodyState* FindBody(const Entity& entity);
  static bool OnBodyEntity(const ColliderState& state);
  void SetAttached(ColliderState& state, BodyState* body);

  // ---- shapes (physics_shapes.cpp) -------------------------------------------------------------

  static ShapeKey MakeKey(const Collider& collider, glm::vec3 scale);
  static ShapeKey MakeKey(const Collider& collider, Collider::Kind kind, glm::vec3 scale);
  static bool NeedsRebuild(const ColliderState& state, glm::vec3 scale);
  static std::pair<std::unique_ptr<btCollisionShape>, std::unique_ptr<btTriangleMesh>> BuildShape(
      ColliderState& state, glm::vec3 scale);
  static btTransform ColliderPose(const ColliderState& state);
  void ApplyMaterial(btCollisionObject& object, const ColliderState* state);
  void DetachObject(ColliderState& state);
  void PlaceObject(ColliderState& state);

  // ---- rigid bodies (physics_shapes.cpp) -------------------------------------------------------

  static ColliderState* ChooseShape(BodyState& body);
  static btTransform EntityPose(const Entity& e);
  btTransform BodyPoseFromEntity(const BodyState& body) const;
  void ApplyMass(BodyState& body);
  void ApplyGravity(BodyState& body);
  void ApplyFactors(BodyState& body);
  void ApplyDamping(BodyState& body);
  void ApplyCcd(BodyState& body);
  void CopyBodySettings(BodyState& body);
  void SetActivationForType(BodyState& body);
  void ApplyBody(BodyState& body);
  void RebindBody(BodyState& body);

  // ---- registration (physics.cpp) --------------------------------------------------------------

  void Register(Collider& collider);
  void Unregister(ColliderState& state);
  void EndContactsOf(std::uint64_t serial);
  void DeliverPendingExitsOf(std::uint64_t serial);
  void RegisterBody(RigidBody& rigid_body);
  void UnregisterBody(BodyState& body);
  std::unique_ptr<ColliderState> TakeColliderState();
  std::unique_ptr<BodyState> TakeBodyState();
  void ShapeChanged(ColliderState& state, glm::vec3 scale);

  // ---- step (physics_step.cpp) -----------------------------------------------------------------

  void SyncBodySettings(BodyState& body);
  void SyncCollider(ColliderState& state);
  void PlaceBody(BodyState& body, const btTransform& pose);
  void SyncBodyPose(BodyState& body);
  // Brings the world in step with the entities. `before_step`: a simulation step follows at once,
  // which updates the bounds of every awake body itself, so placing a kinematic body leaves them to it.
  void Sync(bool before_step = false);
  void WriteBack();
  glm::vec3 PreStepVelocity(const ColliderState& state) const;
  void Step(float step);
  void Sweep(BodyState& body, const std::vector<OpenPair>& found, std::vector<ContactEvent>& events);
  void CollectAndDeliver();

  // ---- delivery (physics_step.cpp) -------------------------------------------------------------

  template <class Call>
  void DeliverToSide(Collider& self, const Handle<Entity>& body_entity, const Handle<Collider>& other,
                     Call&& call);
  static Collision MakeCollision(const ContactEvent& event, bool for_a);
  void Deliver(const ContactEvent& event);

  // ---- queries (physics_queries.cpp) -----------------------------------------------------------

  bool HitTriggers(QueryTriggers triggers) const;
  static bool Accept(const btCollisionObject* object, LayerMask mask, bool triggers);
  void BeforeQuery();
  void Overlap(const btCollisionShape& shape, const btTransform& pose, LayerMask mask, bool triggers,
               std::vector<ColliderState*>& out);
  void SortedOverlap(const btCollisionShape& shape, const btTransform& pose, glm::vec3 a, glm::vec3 b,
                     LayerMask mask, QueryTriggers triggers);
  void SortedSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers);
  void SortedCapsule(glm::vec3 p0, glm::vec3 p1, float radius, LayerMask mask, QueryTriggers triggers);
  std::vector<Collider*> TakeAll() const;
  int TakeInto(std::span<Collider*> results) const;
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float max_distance, LayerMask mask,
               QueryTriggers triggers);
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float max_distance, LayerMask mask, QueryTriggers triggers);

  // ---- members ------------------------------------------------------------------------------

  Engine& engine;
  PhysicsSettings settings;
  std::array<std::uint32_t, 32> matrix{};
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  BroadphaseFilter filter;
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;
  std::vector<OpenPair> overlaps;             // open trigger overlaps, sorted
  std::vector<OpenPair> touches;              // open solid touches, sorted
  std::vector<OpenPair> pending_exits;        // overlaps ended by a collider leaving; exit at the next step
  std::vector<OpenPair> convex_trigger_hits;  // filled by the near callback during a step
  // Buffers of CollectAndDeliver, kept between steps for their capacity (it is never re-entered:
  // callbacks cannot step the simulation).
  struct StepScratch {
    std::vector<OpenPair> found_overlaps;
    std::vector<ContactEvent> found_touches;
    std::vector<ContactEvent> exits;
    std::vector<ContactEvent> enters;
    std::vector<ContactEvent> passes;
    std::vector<ContactEvent> collisions;
    std::vector<OpenPair> new_touches;
  } scratch_;
  std::uint64_t query_stamp = 0;
  bool scene_unloading = false;  // from SceneUnloading until the next scene registers a collider
  // Colliders whose shape was rebuilt since the last step (their `reshaped` is set), so the step
  // clears the marks without a pass over every collider.
  std::vector<ColliderState*> reshaped_states;
  std::uint64_t synced_latest_transform =
      ~std::uint64_t{0};         // Entity::LatestTransformVersion at the last sync
  bool transforms_moved = true;  // it changed since the sync before that
  // Entity::HierarchyVersion at the last sync, and whether it changed since the one before: only
  // then can a moved collider have come under another body, so only then is its body looked up.
  std::uint64_t synced_hierarchy = ~std::uint64_t{0};
  bool hierarchy_changed = true;
  bool syncing_for_step = false;  // inside Sync(true)
  std::vector<ColliderState*> scratch_states;
  std::vector<std::pair<float, ColliderState*>> scratch_sorted;
  // States of colliders and bodies that left, kept for the next to register: pooled copies leave
  // and come back all the time, and a warm frame should allocate nothing for them.
  std::vector<std::unique_ptr<ColliderState>> spare_colliders;
  std::vector<std::unique_ptr<BodyState>> spare_bodies;
  // UnregisterBody's working lists, kept between calls for the same reason.
  std::vector<ColliderState*> leaving_members;
  std::vector<BodyState*> rebinding_bodies;
};

}  // namespace garrison
