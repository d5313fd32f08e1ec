// The physics service on Bullet.
//
// Contacts are gathered during and after Bullet's step, never delivered from its callbacks, so the
// order they are delivered in is ours (sorted by collider creation serials) and no game code runs
// while Bullet is inside a step.
//   Trigger pairs of convex shapes are decided in the near callback by a GJK distance test of the
//   shapes (a yes or no; no penetration depth, no manifold). Mesh trigger pairs go through Bullet
//   with their manifold cleared first, so an overlap reflects this step's shapes only (a persistent
//   manifold would keep stale points for up to the breaking threshold). Pairs of two sleepers keep
//   their overlap, unless a side's shape was rebuilt since the last step (a resized volume).
//   Solid touches come from the persistent manifolds after the step.
//
// Filtering happens in three places that must agree:
//   broadphase filter  drops pairs that can never matter: a collider with itself or its own body's
//                      other colliders, two static colliders, a body without a collider;
//   needsCollision     adds what may change at run time (the layer matrix, layers);
//   the manifold scan  re-applies all of it, because a pair that stops being processed keeps its
//                      last manifold.

#include "platform/physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "host/physics_internal.h"

namespace garrison {

using detail::BodyState;
using detail::ColliderState;
using detail::PhysicsAccess;
using detail::Role;
using detail::ShapeKey;

namespace detail {

glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

btCollisionObject* ColliderState::Object() const {
  if (role == Role::BodyShape) return attached ? attached->rb.get() : nullptr;
  return object.get();
}

}  // namespace detail

using detail::ToBt;
using detail::ToGlm;

namespace {

// Contact distance (m) at or below which two shapes count as touching.
constexpr float kTouchDistance = 1e-4f;
// Longest ray or sweep; "infinite" queries are clipped here to keep the maths finite.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr float kMinExtent = 1e-4f;
constexpr int kAllGroups = -1;

ColliderState* StateOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

bool IsTriggerObject(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

glm::vec3 Abs(glm::vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

// The rotation that turns +y onto `direction` (unit).
glm::quat FromUp(glm::vec3 direction) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float d = glm::dot(up, direction);
  if (d > 0.99999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 axis = glm::normalize(glm::cross(up, direction));
  return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

float SegmentDistanceSq(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float len_sq = glm::dot(ab, ab);
  const float t = len_sq > 0.0f ? std::clamp(glm::dot(point - a, ab) / len_sq, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 d = point - (a + ab * t);
  return glm::dot(d, d);
}

// Restitution: the bouncier side wins, so a bouncing shell bounces on any floor; friction: mean.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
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
Handle<Entity> BodyEntityOf(const ColliderState& state) {
  if (state.attached == nullptr) return {};
  Entity& entity = state.attached->body->GetEntity();
  return &entity == &state.collider->GetEntity() ? Handle<Entity>() : Handle<Entity>(entity);
}

OpenPair MakePair(ColliderState& x, ColliderState& y) {
  ColliderState& older = x.Serial() < y.Serial() ? x : y;
  ColliderState& younger = &older == &x ? y : x;
  return {older.Serial(),
          younger.Serial(),
          Handle<Collider>(older.collider),
          Handle<Collider>(younger.collider),
          BodyEntityOf(older),
          BodyEntityOf(younger)};
}

bool Contains(const std::vector<OpenPair>& sorted, const OpenPair& pair) {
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

std::uint64_t g_next_collider_serial = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The implementation object
// ---------------------------------------------------------------------------------------------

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
      return impl.BroadphaseAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    Impl& impl;
  };

  explicit Impl(Engine& owner_engine)
      : engine(owner_engine),
        dispatcher(&configuration, *this),
        world(&dispatcher, &broadphase, &solver, &configuration),
        filter(*this) {
    matrix.fill(0xFFFFFFFFu);
    world.setGravity(ToBt(settings.gravity));
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&Impl::NearCallback);
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    gCalculateCombinedFrictionCallback = &CombineFriction;
  }

  ~Impl() {
    // Bullet objects leave the world before they are freed; components forget the service.
    for (auto& state : colliders) {
      if (state->object) world.removeCollisionObject(state->object.get());
      PhysicsAccess::SetState(*state->collider, nullptr);
    }
    for (auto& state : bodies) {
      if (state->rb->isInWorld()) world.removeRigidBody(state->rb.get());
      PhysicsAccess::SetState(*state->body, nullptr);
    }
    colliders.clear();
    bodies.clear();
  }

  // ---- filtering --------------------------------------------------------------------------

  // Belongs to a dynamic body (as its shape or moving with it).
  static bool IsDynamic(const ColliderState& state) {
    return state.attached != nullptr && !state.attached->kinematic;
  }

  bool BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderState* sa = StateOf(a);
    const ColliderState* sb = StateOf(b);
    if (sa == nullptr || sb == nullptr || sa == sb) return false;
    if (a->isStaticObject() && b->isStaticObject()) return false;
    if (sa->attached != nullptr && sa->attached == sb->attached) return false;
    // Two solid colliders neither of which is dynamic neither push each other nor report.
    if (!IsTriggerObject(a) && !IsTriggerObject(b) && !IsDynamic(*sa) && !IsDynamic(*sb)) return false;
    return true;
  }

  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!BroadphaseAllowed(a, b)) return false;
    const int la = StateOf(a)->collider->GetEntity().Layer();
    const int lb = StateOf(b)->collider->GetEntity().Layer();
    return ((matrix[static_cast<std::size_t>(la)] >> lb) & 1u) != 0;
  }

  // Trigger pairs of convex shapes only need a yes or no: a GJK distance test of the shapes'
  // cores against their margins, without the penetration depth (EPA) a contact manifold needs.
  // Other trigger pairs (meshes) go through Bullet with their manifold cleared first.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher_ref,
                           const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger_pair = IsTriggerObject(a) || IsTriggerObject(b);
    if (trigger_pair && a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex()) {
      static_cast<Dispatcher&>(dispatcher_ref).Owner().ConvexTriggerPair(a, b);
      return;
    }
    if (pair.m_algorithm != nullptr && trigger_pair && dispatcher_ref.needsCollision(a, b)) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher_ref, info);
  }

  void ConvexTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    ColliderState* sa = StateOf(a);
    ColliderState* sb = StateOf(b);
    if (sa == nullptr || sb == nullptr || !PairAllowed(a, b)) return;
    if (sa->attached == nullptr && sb->attached == nullptr) return;
    const OpenPair pair = MakePair(*sa, *sb);
    // Both asleep: nothing moved, an open overlap stands. A new pair of sleepers (a trigger
    // enabled where a body rests) is still tested.
    if (!a->isActive() && !b->isActive() && !sa->reshaped && !sb->reshaped && Contains(overlaps, pair)) {
      convex_trigger_hits.push_back(pair);
      return;
    }
    if (ConvexOverlap(a, b)) convex_trigger_hits.push_back(pair);
  }

  static bool Reshaped(const btCollisionObject* object) {
    const ColliderState* state = StateOf(object);
    return state != nullptr && state->reshaped;
  }

  static bool ConvexOverlap(const btCollisionObject* a, const btCollisionObject* b) {
    const auto* shape_a = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* shape_b = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& pose_a = a->getWorldTransform();
    const btTransform& pose_b = b->getWorldTransform();
    const btVector3 guess = pose_b.getOrigin() - pose_a.getOrigin();
    btGjkEpaSolver2::sResults results;
    if (btGjkEpaSolver2::Distance(shape_a, pose_a, shape_b, pose_b, guess, results)) {
      return results.distance <= shape_a->getMargin() + shape_b->getMargin() + kTouchDistance;
    }
    if (results.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(shape_a, pose_a, shape_b, pose_b, guess, results);
  }

  // ---- bodies of colliders ------------------------------------------------------------------

  // The nearest body in the simulation on this entity or a parent.
  static BodyState* FindBody(const Entity& entity) {
    for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
      if (RigidBody* body = e->GetComponent<RigidBody>()) {
        if (BodyState* state = PhysicsAccess::State(*body)) return state;
      }
    }
    return nullptr;
  }

  static bool OnBodyEntity(const ColliderState& state) {
    return state.attached != nullptr && &state.attached->body->GetEntity() == &state.collider->GetEntity();
  }

  void SetAttached(ColliderState& state, BodyState* body) {
    if (state.attached == body) return;
    if (state.attached != nullptr) {
      auto& members = state.attached->members;
      members.erase(std::remove(members.begin(), members.end(), &state), members.end());
    }
    state.attached = body;
    if (body != nullptr) body->members.push_back(&state);
  }

  // ---- shapes -------------------------------------------------------------------------------

  static ShapeKey MakeKey(const Collider& collider, glm::vec3 scale) {
    ShapeKey key;
    key.kind = collider.ShapeKind();
    key.center = collider.center;
    key.scale = scale;
    switch (key.kind) {
      case Collider::Kind::Box:
        key.dims = static_cast<const BoxCollider&>(collider).size;
        break;
      case Collider::Kind::Sphere:
        key.dims = glm::vec3(static_cast<const SphereCollider&>(collider).radius, 0.0f, 0.0f);
        break;
      case Collider::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        key.dims = glm::vec3(capsule.radius, capsule.height, static_cast<float>(capsule.direction));
        break;
      }
      case Collider::Kind::Mesh:
        key.dims = glm::vec3(static_cast<float>(static_cast<const MeshCollider&>(collider).MeshRevision()),
                             0.0f, 0.0f);
        break;
    }
    return key;
  }

  static bool NeedsRebuild(const ColliderState& state, glm::vec3 scale) {
    const Collider& c = *state.collider;
    return MakeKey(c, scale) != state.key || c.is_trigger != state.applied_trigger ||
           c.friction != state.applied_friction || c.bounciness != state.applied_bounciness;
  }

  // Builds the shape from the collider's fields; the previous shape is handed back so the caller
  // frees it only once no Bullet object refers to it.
  static std::pair<std::unique_ptr<btCollisionShape>, std::unique_ptr<btTriangleMesh>> BuildShape(
      ColliderState& state, glm::vec3 scale) {
    auto old = std::make_pair(std::move(state.shape), std::move(state.mesh));
    const Collider& c = *state.collider;
    state.key = MakeKey(c, scale);
    state.applied_trigger = c.is_trigger;
    state.applied_friction = c.friction;
    state.applied_bounciness = c.bounciness;
    state.offset = c.center * scale;
    state.reshaped = true;
    switch (c.ShapeKind()) {
      case Collider::Kind::Box: {
        const glm::vec3 half =
            glm::max(static_cast<const BoxCollider&>(c).size * scale * 0.5f, glm::vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps the margin inside the box; a thin one keeps small boxes exact at the corners.
        box->setMargin(std::min(0.01f, 0.25f * std::min({half.x, half.y, half.z})));
        state.shape = std::move(box);
        break;
      }
      case Collider::Kind::Sphere: {
        const float radius = std::max(
            static_cast<const SphereCollider&>(c).radius * std::max({scale.x, scale.y, scale.z}), kMinExtent);
        state.shape = std::make_unique<btSphereShape>(radius);
        break;
      }
      case Collider::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        const int axis = std::clamp(capsule.direction, 0, 2);
        const float cross = axis == 0 ? std::max(scale.y, scale.z)
                                      : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
        const float radius = std::max(capsule.radius * cross, kMinExtent);
        const float cylinder = std::max(capsule.height * scale[axis] - 2.0f * radius, 0.0f);
        if (axis == 0) {
          state.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        } else if (axis == 1) {
          state.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        } else {
          state.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        break;
      }
      case Collider::Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        auto triangles = std::make_unique<btTriangleMesh>();
        const std::size_t count = mesh.vertices.size();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          const std::uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
          if (i0 >= count || i1 >= count || i2 >= count) continue;
          triangles->addTriangle(ToBt(mesh.vertices[i0] * scale), ToBt(mesh.vertices[i1] * scale),
                                 ToBt(mesh.vertices[i2] * scale));
        }
        if (triangles->getNumTriangles() > 0) {
          auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
          shape->setMargin(0.0f);
          state.shape = std::move(shape);
          state.mesh = std::move(triangles);
        }
        break;
      }
    }
    return old;
  }

  static btTransform ColliderPose(const ColliderState& state) {
    const Entity& e = state.collider->GetEntity();
    const glm::quat rotation = e.Rotation();
    return MakeTransform(e.Position() + rotation * state.offset, rotation);
  }

  void ApplyMaterial(btCollisionObject& object, const ColliderState* state) {
    object.setFriction(state ? state->collider->friction : 0.5f);
    object.setRestitution(state ? state->collider->bounciness : 0.0f);
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (state != nullptr && state->applied_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
  }

  void DetachObject(ColliderState& state) {
    if (state.object) {
      world.removeCollisionObject(state.object.get());
      state.object.reset();
    }
  }

  // (Re)creates the Bullet object of a Static or Moved collider.
  void PlaceObject(ColliderState& state) {
    DetachObject(state);
    if (state.role == Role::BodyShape) return;
    state.role = state.attached != nullptr || state.role == Role::Moved ? Role::Moved : Role::Static;
    if (!state.shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(state.shape.get());
    object->setUserPointer(&state);
    object->setCollisionFlags(state.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                         : btCollisionObject::CF_KINEMATIC_OBJECT);
    ApplyMaterial(*object, &state);
    const btTransform pose = ColliderPose(state);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    world.addCollisionObject(object.get(), kAllGroups, kAllGroups);
    if (state.role == Role::Static) {
      object->forceActivationState(ISLAND_SLEEPING);
    } else {
      object->forceActivationState(DISABLE_DEACTIVATION);
    }
    state.object = std::move(object);
  }

  // ---- rigid bodies -------------------------------------------------------------------------

  // The body's shape: the first solid collider of its own entity, else its first trigger.
  static ColliderState* ChooseShape(BodyState& body) {
    ColliderState* first_trigger = nullptr;
    for (const auto& component : body.body->GetEntity().Components()) {
      auto* collider = dynamic_cast<Collider*>(component.get());
      if (collider == nullptr || collider->ShapeKind() == Collider::Kind::Mesh) continue;
      ColliderState* state = PhysicsAccess::State(*collider);
      if (state == nullptr || state->attached != &body || !state->shape) continue;
      if (!state->applied_trigger) return state;
      if (first_trigger == nullptr) first_trigger = state;
    }
    return first_trigger;
  }

  static btTransform EntityPose(const Entity& e) { return MakeTransform(e.Position(), e.Rotation()); }

  btTransform BodyPoseFromEntity(const BodyState& body) const {
    const Entity& e = body.body->GetEntity();
    const glm::quat rotation = e.Rotation();
    return MakeTransform(e.Position() + rotation * body.Offset(), rotation);
  }

  void ApplyMass(BodyState& body) {
    btRigidBody& rb = *body.rb;
    if (body.kinematic) {
      rb.setMassProps(0.0f, btVector3(0, 0, 0));
      rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      const float mass = body.mass;
      btVector3 inertia(0, 0, 0);
      if (body.shape_owner != nullptr) {
        body.shape_owner->shape->calculateLocalInertia(mass, inertia);
      } else {
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball, for bodies without a shape
      }
      rb.setCollisionFlags(rb.getCollisionFlags() &
                           ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
      rb.setMassProps(mass, inertia);
      rb.updateInertiaTensor();
    }
  }

  void ApplyGravity(BodyState& body) {
    btRigidBody& rb = *body.rb;
    if (body.gravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBt(settings.gravity));
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }

  void ApplyFactors(BodyState& body) {
    const auto c = body.constraints;
    body.rb->setLinearFactor(
        btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.rb->setAngularFactor(
        btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
  }

  void ApplyDamping(BodyState& body) {
    // Drag per second d gives the velocity factor exp(-d) per second; Bullet wants 1 - that.
    body.rb->setDamping(1.0f - std::exp(-std::max(body.drag, 0.0f)),
                        1.0f - std::exp(-std::max(body.angular_drag, 0.0f)));
  }

  void ApplyCcd(BodyState& body) {
    btRigidBody& rb = *body.rb;
    if (body.detection == CollisionDetection::Continuous && body.shape_owner != nullptr &&
        body.shape_owner->shape->isConvex()) {
      btVector3 lo, hi;
      body.shape_owner->shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const float r = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
      rb.setCcdMotionThreshold(r * 0.5f);
      rb.setCcdSweptSphereRadius(r * 0.8f);
    } else {
      rb.setCcdMotionThreshold(0.0f);
      rb.setCcdSweptSphereRadius(0.0f);
    }
  }

  void CopyBodySettings(BodyState& body) {
    const RigidBody& b = *body.body;
    body.kinematic = b.is_kinematic;
    body.gravity = b.use_gravity;
    body.mass = std::max(b.mass, 1e-4f);
    body.drag = b.drag;
    body.angular_drag = b.angular_drag;
    body.constraints = b.constraints;
    body.detection = b.collision_detection;
  }

  void SetActivationForType(BodyState& body) {
    if (body.kinematic) {
      body.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.rb->forceActivationState(ACTIVE_TAG);
      body.rb->setDeactivationTime(0.0f);
    }
  }

  // Puts the body in the world with its current shape and settings (removing it first).
  void ApplyBody(BodyState& body) {
    btRigidBody& rb = *body.rb;
    if (rb.isInWorld()) world.removeRigidBody(&rb);
    btCollisionShape* shape = body.shape_owner != nullptr
                                  ? body.shape_owner->shape.get()
                                  : static_cast<btCollisionShape*>(body.empty_shape.get());
    rb.setCollisionShape(shape);
    rb.setUserPointer(body.shape_owner);
    ApplyMaterial(rb, body.shape_owner);
    ApplyMass(body);
    ApplyGravity(body);
    ApplyFactors(body);
    ApplyDamping(body);
    ApplyCcd(body);
    rb.setSleepingThresholds(settings.sleep_linear_speed, settings.sleep_angular_speed);
    const btTransform pose = BodyPoseFromEntity(body);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    world.addRigidBody(&rb, kAllGroups, kAllGroups);
    ApplyGravity(body);  // addRigidBody resets gravity of bodies that use the world's
    const int state = rb.getActivationState();
    if (body.kinematic) {
      if (state != ISLAND_SLEEPING) rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (state == DISABLE_DEACTIVATION || state == ISLAND_SLEEPING) {
      rb.forceActivationState(ACTIVE_TAG);
    }
    body.synced_version = body.body->GetEntity().TransformVersion();
  }

  // Picks the body's shape again; the collider that stops being the shape becomes a Moved object.
  void RebindBody(BodyState& body) {
    ColliderState* chosen = ChooseShape(body);
    ColliderState* old = body.shape_owner;
    if (old != nullptr && old != chosen) old->role = Role::Moved;
    if (chosen != nullptr && chosen != old) {
      DetachObject(*chosen);
      chosen->role = Role::BodyShape;
    }
    body.shape_owner = chosen;
    ApplyBody(body);
    if (old != nullptr && old != chosen) PlaceObject(*old);
  }

  // ---- registration -------------------------------------------------------------------------

  void Register(Collider& collider) {
    if (PhysicsAccess::State(collider) != nullptr) return;
    scene_unloading = false;  // the next scene is being built
    auto owned = std::make_unique<ColliderState>();
    ColliderState& state = *owned;
    state.impl = this;
    state.collider = &collider;
    state.index = colliders.size();
    colliders.push_back(std::move(owned));
    PhysicsAccess::SetState(collider, &state);
    const Entity& e = collider.GetEntity();
    BuildShape(state, Abs(e.LossyScale()));
    state.synced_version = e.TransformVersion();
    SetAttached(state, FindBody(e));
    if (OnBodyEntity(state) && collider.ShapeKind() != Collider::Kind::Mesh) {
      RebindBody(*state.attached);
      if (state.role != Role::BodyShape) PlaceObject(state);
    } else {
      PlaceObject(state);
    }
  }

  void Unregister(ColliderState& state) {
    Collider& collider = *state.collider;
    const std::uint64_t serial = state.Serial();
    EndContactsOf(serial);
    BodyState* body = state.attached;
    const bool was_shape = state.role == Role::BodyShape;
    DetachObject(state);
    SetAttached(state, nullptr);
    if (was_shape && body != nullptr) body->shape_owner = nullptr;
    PhysicsAccess::SetState(collider, nullptr);
    if (was_shape && body != nullptr) RebindBody(*body);
    // Swap-remove; the state is freed here (its Bullet objects are gone).
    const std::size_t index = state.index;
    std::swap(colliders[index], colliders.back());
    colliders[index]->index = index;
    colliders.pop_back();
    if (collider.IsDestroyPending() || collider.GetEntity().IsDestroyPending()) DeliverPendingExitsOf(serial);
  }

  // The collider left: its overlaps end (exit at the next step), its touches are forgotten.
  void EndContactsOf(std::uint64_t serial) {
    auto involves = [serial](const OpenPair& p) { return p.sa == serial || p.sb == serial; };
    for (const OpenPair& pair : overlaps) {
      if (involves(pair)) pending_exits.push_back(pair);
    }
    overlaps.erase(std::remove_if(overlaps.begin(), overlaps.end(), involves), overlaps.end());
    touches.erase(std::remove_if(touches.begin(), touches.end(), involves), touches.end());
  }

  void DeliverPendingExitsOf(std::uint64_t serial) {
    std::vector<ContactEvent> events;
    auto involves = [serial](const OpenPair& p) { return p.sa == serial || p.sb == serial; };
    for (const OpenPair& pair : pending_exits) {
      if (involves(pair)) events.push_back(ContactEvent{.kind = EventKind::TriggerExit, .pair = pair});
    }
    if (events.empty()) return;
    pending_exits.erase(std::remove_if(pending_exits.begin(), pending_exits.end(), involves),
                        pending_exits.end());
    for (const ContactEvent& event : events) Deliver(event);
  }

  void RegisterBody(RigidBody& rigid_body) {
    if (PhysicsAccess::State(rigid_body) != nullptr) return;
    auto owned = std::make_unique<BodyState>();
    BodyState& body = *owned;
    body.impl = this;
    body.body = &rigid_body;
    body.index = bodies.size();
    body.empty_shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.empty_shape.get(), btVector3(1, 1, 1));
    body.rb = std::make_unique<btRigidBody>(info);
    bodies.push_back(std::move(owned));
    PhysicsAccess::SetState(rigid_body, &body);
    CopyBodySettings(body);
    // Colliders below this entity whose nearest body is now this one join it.
    for (Collider* collider : rigid_body.GetEntity().GetComponentsInChildren<Collider>()) {
      ColliderState* state = PhysicsAccess::State(*collider);
      if (state == nullptr) continue;
      BodyState* nearest = FindBody(collider->GetEntity());
      if (nearest == state->attached) continue;
      // Only its own entity's colliders can be a body's shape, so none of these is one.
      SetAttached(*state, nearest);
      state->role = Role::Moved;
      PlaceObject(*state);
    }
    RebindBody(body);
    glm::vec3& velocity = PhysicsAccess::PendingVelocity(rigid_body);
    glm::vec3& angular = PhysicsAccess::PendingAngularVelocity(rigid_body);
    if (!body.kinematic) {
      body.rb->setLinearVelocity(ToBt(velocity));
      body.rb->setAngularVelocity(ToBt(angular));
    }
    velocity = glm::vec3(0.0f);
    angular = glm::vec3(0.0f);
  }

  void UnregisterBody(BodyState& body) {
    RigidBody& rigid_body = *body.body;
    if (body.rb->isInWorld()) world.removeRigidBody(body.rb.get());
    PhysicsAccess::SetState(rigid_body, nullptr);
    ColliderState* owner = body.shape_owner;
    body.shape_owner = nullptr;
    if (owner != nullptr) owner->role = Role::Moved;
    // Its colliders fall to the next body up, or become static (a moved one stays kinematic).
    std::vector<ColliderState*> members = body.members;
    std::vector<BodyState*> rebind;
    for (ColliderState* state : members) {
      SetAttached(*state, nullptr);
      BodyState* next = FindBody(state->collider->GetEntity());
      SetAttached(*state, next);
      if (state == owner && next == nullptr) state->role = Role::Static;
      if (OnBodyEntity(*state) && std::find(rebind.begin(), rebind.end(), next) == rebind.end()) {
        rebind.push_back(next);
      }
    }
    for (BodyState* next : rebind) RebindBody(*next);
    for (ColliderState* state : members) {
      if (state->role != Role::BodyShape) PlaceObject(*state);
    }
    const std::size_t index = body.index;
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
    bodies.pop_back();
  }

  // A collider's fields changed: rebuild its shape and its place in the world.
  void ShapeChanged(ColliderState& state, glm::vec3 scale) {
    DetachObject(state);
    auto old = BuildShape(state, scale);
    if (state.attached != nullptr && OnBodyEntity(state) &&
        state.collider->ShapeKind() != Collider::Kind::Mesh) {
      RebindBody(*state.attached);
    }
    if (state.role != Role::BodyShape) PlaceObject(state);
  }

  // ---- step ---------------------------------------------------------------------------------

  void SyncBodySettings(BodyState& body) {
    const RigidBody& b = *body.body;
    const bool type_changed = b.is_kinematic != body.kinematic;
    if (!type_changed && b.use_gravity == body.gravity && std::max(b.mass, 1e-4f) == body.mass &&
        b.drag == body.drag && b.angular_drag == body.angular_drag && b.constraints == body.constraints &&
        b.collision_detection == body.detection) {
      return;
    }
    CopyBodySettings(body);
    if (type_changed) {
      body.rb->setLinearVelocity(btVector3(0, 0, 0));
      body.rb->setAngularVelocity(btVector3(0, 0, 0));
      ApplyBody(body);
      SetActivationForType(body);
      body.rb->setInterpolationWorldTransform(body.rb->getWorldTransform());
      // The broadphase filter reads dynamic-or-not: the body's other colliders re-enter it too.
      // By index, without a copy: a switch of type (every pooled item that starts homing) must not
      // allocate, and the list stays valid should placing change it.
      for (std::size_t i = 0; i < body.members.size(); ++i) {
        ColliderState* member = body.members[i];
        if (member->role != Role::BodyShape) PlaceObject(*member);
      }
    } else {
      ApplyMass(body);
      ApplyGravity(body);
      ApplyFactors(body);
      ApplyDamping(body);
      ApplyCcd(body);
      if (!body.kinematic) body.rb->activate(true);
    }
  }

  void SyncCollider(ColliderState& state) {
    const Entity& e = state.collider->GetEntity();
    const std::uint64_t version = e.TransformVersion();
    const bool moved = version != state.synced_version;
    const glm::vec3 scale = moved ? Abs(e.LossyScale()) : state.key.scale;
    if (NeedsRebuild(state, scale)) ShapeChanged(state, scale);
    if (!moved) return;
    state.synced_version = version;
    if (state.role == Role::BodyShape) return;  // the body follows in SyncBodyPose
    BodyState* nearest = FindBody(e);
    if (nearest != state.attached) {  // re-parented under another body
      SetAttached(state, nearest);
      if (OnBodyEntity(state) && state.collider->ShapeKind() != Collider::Kind::Mesh) RebindBody(*nearest);
      if (state.role != Role::BodyShape) {
        state.role = Role::Moved;
        PlaceObject(state);
      }
      return;
    }
    if (state.role == Role::Static) {  // a static collider that moves is kinematic from now on
      state.role = Role::Moved;
      PlaceObject(state);
      return;
    }
    if (state.object) {
      const btTransform pose = ColliderPose(state);
      state.object->setWorldTransform(pose);
      world.updateSingleAabb(state.object.get());
    }
  }

  // Puts a body at `pose` between steps: a kinematic body stays awake to carry what it touches, a
  // dynamic one starts the step from there without interpolating from its old pose.
  void PlaceBody(BodyState& body, const btTransform& pose) {
    btRigidBody& rb = *body.rb;
    rb.setWorldTransform(pose);
    if (body.kinematic) {
      if (rb.getActivationState() == ISLAND_SLEEPING) rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      body.pre_step_pose = pose;
    }
    world.updateSingleAabb(&rb);
  }

  void SyncBodyPose(BodyState& body) {
    btRigidBody& rb = *body.rb;
    const Entity& e = body.body->GetEntity();
    const std::uint64_t version = e.TransformVersion();
    if (version != body.synced_version) {
      body.synced_version = version;
      PlaceBody(body, BodyPoseFromEntity(body));
    }
    if (body.move_position || body.move_rotation) {
      const btTransform& current = rb.getWorldTransform();
      const glm::quat current_rotation = ToGlm(current.getRotation());
      const glm::vec3 current_position = ToGlm(current.getOrigin()) - current_rotation * body.Offset();
      const glm::vec3 position = body.move_position.value_or(current_position);
      const glm::quat rotation = glm::normalize(body.move_rotation.value_or(current_rotation));
      PlaceBody(body, MakeTransform(position + rotation * body.Offset(), rotation));
      body.write_back = true;
      body.move_position.reset();
      body.move_rotation.reset();
    }
  }

  void Sync() {
    for (auto& body : bodies) SyncBodySettings(*body);
    // Index loop: a rebuild may reorder nothing but can add bodies' colliders; states stay put.
    for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    for (auto& body : bodies) SyncBodyPose(*body);
  }

  void WriteBack() {
    for (auto& body : bodies) {
      btRigidBody& rb = *body->rb;
      // A body that fell asleep in this step still moved in it.
      const bool dynamic_moved = !body->kinematic && (body->active_before_step || rb.isActive());
      if (!dynamic_moved && !body->write_back) continue;
      body->write_back = false;
      Entity& e = body->body->GetEntity();
      const btTransform& pose = rb.getWorldTransform();
      const glm::quat rotation = ToGlm(pose.getRotation());
      e.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body->Offset(), rotation);
      body->synced_version = e.TransformVersion();
      if (body->shape_owner != nullptr) body->shape_owner->synced_version = body->synced_version;
    }
  }

  glm::vec3 PreStepVelocity(const ColliderState& state) const {
    if (state.role == Role::BodyShape && state.attached != nullptr)
      return ToGlm(state.attached->pre_step_velocity);
    return glm::vec3(0.0f);
  }

  void Step(float step) {
    scene_unloading = false;
    for (auto& body : bodies) body->pre_step_pose = body->rb->getWorldTransform();
    Sync();
    for (auto& body : bodies) {
      body->pre_step_velocity = body->rb->getLinearVelocity();
      body->active_before_step = body->rb->isActive();
    }
    convex_trigger_hits.clear();
    world.stepSimulation(step, 0);
    for (auto& state : colliders) state->reshaped = false;
    WriteBack();
    CollectAndDeliver();
  }

  void Sweep(BodyState& body, const std::vector<OpenPair>& found, std::vector<ContactEvent>& events) {
    ColliderState* owner = body.shape_owner;
    if (owner == nullptr || owner->applied_trigger || !owner->shape->isConvex()) return;
    const btTransform& from = body.pre_step_pose;
    const btTransform& to = body.rb->getWorldTransform();
    if ((to.getOrigin() - from.getOrigin()).length2() < 1e-12f) return;

    struct Callback final : btCollisionWorld::ConvexResultCallback {
      Callback(Impl& owner_impl, btCollisionObject& self_object) : impl(owner_impl), self(self_object) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && StateOf(other) != nullptr && IsTriggerObject(other) &&
               impl.PairAllowed(&self, other);
      }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        ColliderState* state = StateOf(result.m_hitCollisionObject);
        if (state != nullptr && std::find(hits.begin(), hits.end(), state) == hits.end())
          hits.push_back(state);
        return m_closestHitFraction;
      }
      Impl& impl;
      btCollisionObject& self;
      std::vector<ColliderState*> hits;
    } callback(*this, *body.rb);
    world.convexSweepTest(static_cast<const btConvexShape*>(owner->shape.get()), from, to, callback);
    for (ColliderState* trigger : callback.hits) {
      const OpenPair pair = MakePair(*owner, *trigger);
      if (Contains(found, pair) || Contains(overlaps, pair)) continue;
      events.push_back(ContactEvent{.kind = EventKind::PassThrough, .pair = pair});
    }
  }

  void CollectAndDeliver() {
    // The step's lists live in reused buffers: a busy step (hundreds of items touching) then
    // allocates nothing once they have grown.
    std::vector<OpenPair>& found_overlaps = scratch_.found_overlaps;
    found_overlaps.swap(convex_trigger_hits);
    convex_trigger_hits.clear();
    std::vector<ContactEvent>& found_touches = scratch_.found_touches;
    found_touches.clear();
    const int manifold_count = dispatcher.getNumManifolds();
    for (int i = 0; i < manifold_count; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const int contacts = manifold->getNumContacts();
      if (contacts == 0) continue;
      const btCollisionObject* oa = manifold->getBody0();
      const btCollisionObject* ob = manifold->getBody1();
      ColliderState* sa = StateOf(oa);
      ColliderState* sb = StateOf(ob);
      if (sa == nullptr || sb == nullptr || !PairAllowed(oa, ob)) continue;
      int deepest = 0;
      for (int c = 1; c < contacts; ++c) {
        if (manifold->getContactPoint(c).getDistance() < manifold->getContactPoint(deepest).getDistance())
          deepest = c;
      }
      const btManifoldPoint& point = manifold->getContactPoint(deepest);
      if (IsTriggerObject(oa) || IsTriggerObject(ob)) {
        if (sa->attached == nullptr && sb->attached == nullptr) continue;
        if (point.getDistance() <= kTouchDistance) found_overlaps.push_back(MakePair(*sa, *sb));
        continue;
      }
      if (!IsDynamic(*sa) && !IsDynamic(*sb)) continue;
      ContactEvent touch{.kind = EventKind::CollisionEnter, .pair = MakePair(*sa, *sb)};
      // A touch that is open lasts while the manifold keeps a point; a new one needs real contact.
      if (!Contains(touches, touch.pair) && point.getDistance() > kTouchDistance) continue;
      const bool swapped = touch.pair.sa != sa->Serial();
      const glm::vec3 on_0 = ToGlm(point.getPositionWorldOnA());
      const glm::vec3 on_1 = ToGlm(point.getPositionWorldOnB());
      const glm::vec3 normal_on_1 = ToGlm(point.m_normalWorldOnB);  // from body1 towards body0
      touch.point_on_a = swapped ? on_1 : on_0;
      touch.point_on_b = swapped ? on_0 : on_1;
      touch.normal_on_b = swapped ? -normal_on_1 : normal_on_1;
      touch.velocity_a = PreStepVelocity(swapped ? *sb : *sa);
      touch.velocity_b = PreStepVelocity(swapped ? *sa : *sb);
      found_touches.push_back(touch);
    }
    std::sort(found_overlaps.begin(), found_overlaps.end());
    found_overlaps.erase(std::unique(found_overlaps.begin(), found_overlaps.end(),
                                     [](const OpenPair& x, const OpenPair& y) { return x.SameAs(y); }),
                         found_overlaps.end());
    std::sort(found_touches.begin(), found_touches.end(),
              [](const ContactEvent& x, const ContactEvent& y) { return x.pair < y.pair; });
    found_touches.erase(
        std::unique(found_touches.begin(), found_touches.end(),
                    [](const ContactEvent& x, const ContactEvent& y) { return x.pair.SameAs(y.pair); }),
        found_touches.end());

    std::vector<ContactEvent>& exits = scratch_.exits;
    std::vector<ContactEvent>& enters = scratch_.enters;
    std::vector<ContactEvent>& passes = scratch_.passes;
    std::vector<ContactEvent>& collisions = scratch_.collisions;
    exits.clear();
    enters.clear();
    passes.clear();
    collisions.clear();
    for (const OpenPair& pair : pending_exits)
      exits.push_back({.kind = EventKind::TriggerExit, .pair = pair});
    for (const OpenPair& pair : overlaps) {
      if (!Contains(found_overlaps, pair)) exits.push_back({.kind = EventKind::TriggerExit, .pair = pair});
    }
    for (const OpenPair& pair : found_overlaps) {
      if (!Contains(overlaps, pair)) enters.push_back({.kind = EventKind::TriggerEnter, .pair = pair});
    }
    for (auto& body : bodies) {
      if (body->detection == CollisionDetection::Continuous) Sweep(*body, found_overlaps, passes);
    }
    std::vector<OpenPair>& new_touches = scratch_.new_touches;
    new_touches.clear();
    for (const ContactEvent& touch : found_touches) {
      new_touches.push_back(touch.pair);
      if (!Contains(touches, touch.pair)) collisions.push_back(touch);
    }
    // An overlap that goes on keeps the body entities that heard its enter.
    for (OpenPair& pair : found_overlaps) {
      const auto open = std::lower_bound(overlaps.begin(), overlaps.end(), pair);
      if (open != overlaps.end() && open->SameAs(pair)) {
        pair.body_a = open->body_a;
        pair.body_b = open->body_b;
      }
    }
    // Commit before delivering: a callback that disables a collider must find its overlaps here.
    overlaps.swap(found_overlaps);
    touches.swap(new_touches);
    pending_exits.clear();

    auto by_pair = [](const ContactEvent& x, const ContactEvent& y) { return x.pair < y.pair; };
    std::stable_sort(exits.begin(), exits.end(), by_pair);
    std::sort(passes.begin(), passes.end(), by_pair);
    passes.erase(
        std::unique(passes.begin(), passes.end(),
                    [](const ContactEvent& x, const ContactEvent& y) { return x.pair.SameAs(y.pair); }),
        passes.end());
    for (const ContactEvent& event : exits) Deliver(event);
    for (const ContactEvent& event : enters) Deliver(event);
    for (const ContactEvent& event : passes) Deliver(event);
    for (const ContactEvent& event : collisions) Deliver(event);
  }

  // ---- delivery -----------------------------------------------------------------------------

  // Calls every enabled component on the collider's entity (and the pair's body entity for this
  // side) with `other`.
  template <class Call>
  void DeliverToSide(Collider& self, const Handle<Entity>& body_entity, const Handle<Collider>& other,
                     Call&& call) {
    Entity* entities[2] = {&self.GetEntity(), body_entity.Get()};
    if (entities[1] == entities[0]) entities[1] = nullptr;
    // Most sides have a handful of components: those go in a buffer on the stack, so the contacts
    // of a busy frame (hundreds of items piling up) allocate nothing; a callback may deliver again.
    constexpr std::size_t kInlineRecipients = 16;
    std::array<Handle<Component>, kInlineRecipients> inline_recipients;
    std::vector<Handle<Component>> more_recipients;
    std::size_t count = 0;
    for (Entity* entity : entities) {
      if (entity == nullptr || entity->IsDestroyPending() || !entity->ActiveInHierarchy()) continue;
      if (scene_unloading && entity->GetScene() == engine.ActiveScene()) continue;
      for (const auto& component : entity->Components()) {
        if (!component->IsActiveAndEnabled() || component->IsDestroyPending()) continue;
        if (count < kInlineRecipients) {
          inline_recipients[count] = Handle<Component>(component.get());
        } else {
          more_recipients.emplace_back(component.get());
        }
        ++count;
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      const Handle<Component>& handle =
          i < kInlineRecipients ? inline_recipients[i] : more_recipients[i - kInlineRecipients];
      Component* component = handle.Get();
      if (component == nullptr || !component->IsActiveAndEnabled() || component->IsDestroyPending() ||
          component->GetEntity().IsDestroyPending()) {
        continue;
      }
      Collider* other_collider = other.Get();
      if (other_collider == nullptr) return;
      call(*component, *other_collider);
    }
  }

  static Collision MakeCollision(const ContactEvent& event, bool for_a) {
    Collision collision;
    collision.collider = for_a ? event.pair.b : event.pair.a;
    collision.this_collider = for_a ? event.pair.a : event.pair.b;
    if (Collider* other = collision.collider.Get())
      collision.rigidbody = Handle<RigidBody>(other->AttachedRigidbody());
    collision.point = for_a ? event.point_on_b : event.point_on_a;
    collision.normal = for_a ? event.normal_on_b : -event.normal_on_b;
    collision.relative_velocity =
        for_a ? event.velocity_a - event.velocity_b : event.velocity_b - event.velocity_a;
    return collision;
  }

  void Deliver(const ContactEvent& event) {
    const OpenPair& pair = event.pair;
    auto side = [this, &event](bool for_a, EventKind kind) {
      const OpenPair& p = event.pair;
      Collider* self = (for_a ? p.a : p.b).Get();
      const Handle<Collider>& other = for_a ? p.b : p.a;
      const Handle<Entity>& body = for_a ? p.body_a : p.body_b;
      if (self == nullptr || !other) return;
      switch (kind) {
        case EventKind::TriggerEnter:
          DeliverToSide(*self, body, other, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
          break;
        case EventKind::TriggerExit:
          DeliverToSide(*self, body, other, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
          break;
        case EventKind::CollisionEnter: {
          const Collision collision = MakeCollision(event, for_a);
          DeliverToSide(*self, body, other,
                        [&collision](Component& c, Collider&) { c.OnCollisionEnter(collision); });
          break;
        }
        case EventKind::PassThrough:
          break;
      }
    };
    if (!pair.a || !pair.b) return;
    if (event.kind == EventKind::PassThrough) {
      side(true, EventKind::TriggerEnter);
      side(false, EventKind::TriggerEnter);
      side(true, EventKind::TriggerExit);
      side(false, EventKind::TriggerExit);
      return;
    }
    side(true, event.kind);
    side(false, event.kind);
  }

  // ---- queries ------------------------------------------------------------------------------

  bool HitTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseDefault ? settings.queries_hit_triggers
                                                 : triggers == QueryTriggers::Collide;
  }

  static bool Accept(const btCollisionObject* object, LayerMask mask, bool triggers) {
    const ColliderState* state = StateOf(object);
    if (state == nullptr) return false;
    if (!mask.Contains(state->collider->GetEntity().Layer())) return false;
    return triggers || !state->applied_trigger;
  }

  void BeforeQuery() {
    if (settings.auto_sync_transforms) Sync();
  }

  // Colliders whose exact shape touches `shape` at `pose`, in no particular order (deduplicated).
  void Overlap(const btCollisionShape& shape, const btTransform& pose, LayerMask mask, bool triggers,
               std::vector<ColliderState*>& out) {
    struct Callback final : btCollisionWorld::ContactResultCallback {
      Callback(const btCollisionObject& query_object, LayerMask query_mask, bool query_triggers,
               std::uint64_t query_stamp, std::vector<ColliderState*>& results)
          : query(query_object),
            mask(query_mask),
            triggers(query_triggers),
            stamp(query_stamp),
            out(results) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
      }
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int) override {
        if (point.getDistance() > kTouchDistance) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == &query ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* state = StateOf(other);
        if (state != nullptr && state->query_stamp != stamp) {
          state->query_stamp = stamp;
          out.push_back(state);
        }
        return 0;
      }
      const btCollisionObject& query;
      LayerMask mask;
      bool triggers;
      std::uint64_t stamp;
      std::vector<ColliderState*>& out;
    };
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    Callback callback(query, mask, triggers, ++query_stamp, out);
    world.contactTest(&query, callback);
  }

  // Sorted overlap (see the header): distance from the segment a..b to the collider's centre.
  void SortedOverlap(const btCollisionShape& shape, const btTransform& pose, glm::vec3 a, glm::vec3 b,
                     LayerMask mask, QueryTriggers triggers) {
    BeforeQuery();
    scratch_states.clear();
    Overlap(shape, pose, mask, HitTriggers(triggers), scratch_states);
    scratch_sorted.clear();
    for (ColliderState* state : scratch_states) {
      const btCollisionObject* object = state->Object();
      if (object == nullptr) continue;  // found through the world, so never; keeps the compiler sure
      const glm::vec3 centre = ToGlm(object->getWorldTransform().getOrigin());
      scratch_sorted.emplace_back(SegmentDistanceSq(centre, a, b), state);
    }
    std::sort(scratch_sorted.begin(), scratch_sorted.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first < y.first : x.second->Serial() < y.second->Serial();
    });
  }

  void SortedSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    const btSphereShape sphere(std::max(radius, 0.0f));
    SortedOverlap(sphere, MakeTransform(center, glm::quat(1, 0, 0, 0)), center, center, mask, triggers);
  }

  void SortedCapsule(glm::vec3 p0, glm::vec3 p1, float radius, LayerMask mask, QueryTriggers triggers) {
    const glm::vec3 axis = p1 - p0;
    const float length = glm::length(axis);
    const glm::vec3 mid = (p0 + p1) * 0.5f;
    if (length < 1e-6f) {
      SortedSphere(mid, radius, mask, triggers);
      return;
    }
    const btCapsuleShape capsule(std::max(radius, 0.0f), length);
    SortedOverlap(capsule, MakeTransform(mid, FromUp(axis / length)), p0, p1, mask, triggers);
  }

  std::vector<Collider*> TakeAll() const {
    std::vector<Collider*> out;
    out.reserve(scratch_sorted.size());
    for (const auto& [distance, state] : scratch_sorted) out.push_back(state->collider);
    return out;
  }

  int TakeInto(std::span<Collider*> results) const {
    const std::size_t count = std::min(results.size(), scratch_sorted.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = scratch_sorted[i].second->collider;
    return static_cast<int>(count);
  }

  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float max_distance, LayerMask mask,
               QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(max_distance > 0.0f)) return false;
    BeforeQuery();
    const glm::vec3 unit = direction / length;
    const float distance = std::min(max_distance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * distance);

    struct Callback final : btCollisionWorld::RayResultCallback {
      Callback(LayerMask query_mask, bool query_triggers) : mask(query_mask), triggers(query_triggers) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      }
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
      }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;  // started inside this shape
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        const ColliderState* state = StateOf(result.m_collisionObject);
        if (result.m_hitFraction == m_closestHitFraction && best != nullptr && state != nullptr &&
            state->Serial() > best->Serial()) {
          return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        best = state;
        normal = normal_in_world
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
      }
      LayerMask mask;
      bool triggers;
      const ColliderState* best = nullptr;
      btVector3 normal{0, 0, 0};
    } callback(mask, HitTriggers(triggers));
    world.rayTest(from, to, callback);
    if (callback.best == nullptr) return false;
    if (hit != nullptr) {
      hit->distance = callback.m_closestHitFraction * distance;
      hit->point = origin + unit * hit->distance;
      const glm::vec3 n = ToGlm(callback.normal);
      hit->normal = glm::length(n) > 0.0f ? glm::normalize(n) : -unit;
      hit->collider = Handle<Collider>(callback.best->collider);
    }
    return true;
  }

  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float max_distance, LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || max_distance < 0.0f) return hits;
    BeforeQuery();
    const glm::vec3 unit = direction / length;
    const float distance = std::min(max_distance, kMaxQueryDistance);
    const bool hit_triggers = HitTriggers(triggers);
    const btSphereShape sphere(std::max(radius, kMinExtent));
    const btTransform start = MakeTransform(origin, glm::quat(1, 0, 0, 0));

    struct Entry {
      float distance;
      ColliderState* state;
      RaycastHit hit;
    };
    std::vector<Entry> entries;
    std::vector<ColliderState*> initial;
    Overlap(sphere, start, mask, hit_triggers, initial);
    for (ColliderState* state : initial) {
      RaycastHit hit;
      hit.distance = 0.0f;
      hit.point = state->collider->ClosestPoint(origin);
      hit.normal = -unit;
      hit.collider = Handle<Collider>(state->collider);
      entries.push_back({0.0f, state, hit});
    }
    if (distance > 0.0f) {
      struct Callback final : btCollisionWorld::ConvexResultCallback {
        Callback(LayerMask query_mask, bool query_triggers, std::uint64_t initial_stamp)
            : mask(query_mask), triggers(query_triggers), skip_stamp(initial_stamp) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
          const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
          return Accept(object, mask, triggers) && StateOf(object)->query_stamp != skip_stamp;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
          ColliderState* state = StateOf(result.m_hitCollisionObject);
          if (state == nullptr) return m_closestHitFraction;
          const btVector3 normal =
              normal_in_world
                  ? result.m_hitNormalLocal
                  : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
          for (auto& found : hits) {
            if (found.state == state) {
              if (result.m_hitFraction < found.fraction)
                found = {state, result.m_hitFraction, result.m_hitPointLocal, normal};
              return m_closestHitFraction;
            }
          }
          hits.push_back({state, result.m_hitFraction, result.m_hitPointLocal, normal});
          return m_closestHitFraction;  // stays 1: every collider along the way is wanted
        }
        struct Found {
          ColliderState* state;
          float fraction;
          btVector3 point;
          btVector3 normal;
        };
        LayerMask mask;
        bool triggers;
        std::uint64_t skip_stamp;
        std::vector<Found> hits;
      } callback(mask, hit_triggers, query_stamp);
      const btTransform end = MakeTransform(origin + unit * distance, glm::quat(1, 0, 0, 0));
      world.convexSweepTest(&sphere, start, end, callback);
      for (const auto& found : callback.hits) {
        RaycastHit hit;
        hit.distance = found.fraction * distance;
        hit.point = ToGlm(found.point);
        const glm::vec3 n = ToGlm(found.normal);
        hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -unit;
        hit.collider = Handle<Collider>(found.state->collider);
        entries.push_back({hit.distance, found.state, hit});
      }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
      return x.distance != y.distance ? x.distance < y.distance : x.state->Serial() < y.state->Serial();
    });
    hits.reserve(entries.size());
    for (const Entry& entry : entries) hits.push_back(entry.hit);
    return hits;
  }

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
  std::vector<ColliderState*> scratch_states;
  std::vector<std::pair<float, ColliderState*>> scratch_sorted;
};

// ---------------------------------------------------------------------------------------------
// Entry points for the components
// ---------------------------------------------------------------------------------------------

namespace detail {

std::uint64_t NextColliderSerial() {
  return ++g_next_collider_serial;
}

void RegisterCollider(Physics::Impl& impl, Collider& collider) {
  impl.Register(collider);
}
void UnregisterCollider(ColliderState& state) {
  state.impl->Unregister(state);
}
void ColliderShapeChanged(ColliderState& state) {
  state.impl->ShapeChanged(state, Abs(state.collider->GetEntity().LossyScale()));
}
void ColliderDestroyed(Engine& engine, Collider& collider) {
  if (Physics* physics = engine.Find<Physics>()) {
    PhysicsAccess::ImplOf(*physics).DeliverPendingExitsOf(collider.CreationSerial());
  }
}
void RegisterBody(Physics::Impl& impl, RigidBody& body) {
  impl.RegisterBody(body);
}
void UnregisterBody(BodyState& state) {
  state.impl->UnregisterBody(state);
}
void BodySettingsChanged(BodyState& state) {
  state.impl->SyncBodySettings(state);
}

void AddBodyForce(BodyState& state, glm::vec3 force, std::optional<glm::vec3> at, ForceMode mode) {
  if (state.kinematic) return;
  btRigidBody& rb = *state.rb;
  const btVector3 f = ToBt(force);
  const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  const btVector3 scaled =
      (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? f * state.mass : f;
  if (at) {
    const btVector3 relative = ToBt(*at) - rb.getCenterOfMassPosition();
    if (impulse) {
      rb.applyImpulse(scaled, relative);
    } else {
      rb.applyForce(scaled, relative);
    }
  } else if (impulse) {
    rb.applyCentralImpulse(scaled);
  } else {
    rb.applyCentralForce(scaled);
  }
  rb.activate(true);
}

void AddBodyTorque(BodyState& state, glm::vec3 torque, ForceMode mode) {
  if (state.kinematic) return;
  btRigidBody& rb = *state.rb;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
    case ForceMode::Acceleration:
      rb.setAngularVelocity(rb.getAngularVelocity() +
                            t * rb.getAngularFactor() * state.impl->engine.PhysicsStepLength());
      break;
  }
  rb.activate(true);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Physics
// ---------------------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

glm::vec3 Physics::Gravity() const {
  return impl_->settings.gravity;
}
void Physics::SetGravity(glm::vec3 gravity) {
  impl_->settings.gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));  // bodies without gravity keep their flag and stay at zero
  for (auto& body : impl_->bodies) body->rb->activate(true);
}
bool Physics::QueriesHitTriggers() const {
  return impl_->settings.queries_hit_triggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  impl_->settings.queries_hit_triggers = hit;
}
void Physics::SetAutoSyncTransforms(bool sync) {
  impl_->settings.auto_sync_transforms = sync;
}

void Physics::SetLayerCollision(int layer_a, int layer_b, bool collide) {
  const auto a = static_cast<std::uint32_t>(layer_a & 31);
  const auto b = static_cast<std::uint32_t>(layer_b & 31);
  if (collide) {
    impl_->matrix[a] |= 1u << b;
    impl_->matrix[b] |= 1u << a;
  } else {
    impl_->matrix[a] &= ~(1u << b);
    impl_->matrix[b] &= ~(1u << a);
  }
  for (auto& body : impl_->bodies) body->rb->activate(true);
}
bool Physics::LayersCollide(int layer_a, int layer_b) const {
  return ((impl_->matrix[static_cast<std::size_t>(layer_a & 31)] >> (layer_b & 31)) & 1u) != 0;
}
LayerMask Physics::CollisionMask(int layer) const {
  return LayerMask(impl_->matrix[static_cast<std::size_t>(layer & 31)]);
}

void Physics::PhysicsStep(float step) {
  impl_->Step(step);
}
void Physics::SceneUnloading() {
  impl_->scene_unloading = true;
}
void Physics::SyncTransforms() {
  impl_->Sync();
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  impl_->SortedSphere(center, radius, mask, triggers);
  return impl_->TakeAll();
}
int Physics::OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                           QueryTriggers triggers) {
  impl_->SortedSphere(center, radius, mask, triggers);
  return impl_->TakeInto(results);
}
std::vector<Collider*> Physics::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                               LayerMask mask, QueryTriggers triggers) {
  impl_->SortedCapsule(point0, point1, radius, mask, triggers);
  return impl_->TakeAll();
}
int Physics::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::span<Collider*> results,
                            LayerMask mask, QueryTriggers triggers) {
  impl_->SortedCapsule(point0, point1, radius, mask, triggers);
  return impl_->TakeInto(results);
}
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance,
                      LayerMask mask, QueryTriggers triggers) {
  return impl_->Raycast(origin, direction, &hit, max_distance, mask, triggers);
}
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                      QueryTriggers triggers) {
  return impl_->Raycast(origin, direction, nullptr, max_distance, mask, triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float max_distance, LayerMask mask, QueryTriggers triggers) {
  return impl_->SphereCastAll(origin, radius, direction, max_distance, mask, triggers);
}
glm::vec3 Physics::ClosestPoint(const Collider& collider, glm::vec3 position) const {
  return collider.ClosestPoint(position);
}

std::size_t Physics::ColliderCount() const {
  return impl_->colliders.size();
}
std::size_t Physics::BodyCount() const {
  return impl_->bodies.size();
}
std::size_t Physics::OverlapCount() const {
  return impl_->overlaps.size();
}

}  // namespace garrison
