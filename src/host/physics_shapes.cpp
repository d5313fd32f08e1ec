// Physics internals: the Bullet shapes and objects of colliders, and the settings of bodies.

#include "host/physics_internal.h"

namespace garrison {

// ---------------------------------------------------------------------------------------------
// Shapes
// ---------------------------------------------------------------------------------------------

ShapeKey Physics::Impl::MakeKey(const Collider& collider, glm::vec3 scale) {
  return MakeKey(collider, collider.ShapeKind(), scale);
}

// Gathers the values a shape is built from, so that comparing two keys tells whether it is out of
// date. What dims holds depends on the kind: a box's size, a sphere's radius in x, or a capsule's
// radius, height and direction.
ShapeKey Physics::Impl::MakeKey(const Collider& collider, Collider::Kind kind, glm::vec3 scale) {
  ShapeKey key;
  key.kind = kind;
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
      // The revision number stands for the geometry, which spares comparing whole vertex and index
      // arrays.
      key.dims = glm::vec3(static_cast<float>(static_cast<const MeshCollider&>(collider).MeshRevision()),
                           0.0f, 0.0f);
      break;
  }
  return key;
}

bool Physics::Impl::NeedsRebuild(const ColliderState& state, glm::vec3 scale) {
  const Collider& c = *state.collider;
  // A collider's kind is its class, in the key since its first build at registration: asking the
  // collider again would read one more cache line of every collider at every step.
  return MakeKey(c, state.key.kind, scale) != state.key || c.is_trigger != state.applied_trigger ||
         c.friction != state.applied_friction || c.bounciness != state.applied_bounciness;
}

// Builds the shape from the collider's fields; the previous shape is handed back so the caller
// frees it only once no Bullet object refers to it.
std::pair<std::unique_ptr<btCollisionShape>, std::unique_ptr<btTriangleMesh>> Physics::Impl::BuildShape(
    ColliderState& state, glm::vec3 scale) {
  // Moving the pointers out leaves the state with no shape. It stays so if a mesh yields no usable
  // triangle.
  auto old = std::make_pair(std::move(state.shape), std::move(state.mesh));
  const Collider& c = *state.collider;
  // Recording what was applied, even when no shape results, keeps NeedsRebuild from asking again
  // until a field or the scale changes.
  state.key = MakeKey(c, scale);
  state.applied_trigger = c.is_trigger;
  state.applied_friction = c.friction;
  state.applied_bounciness = c.bounciness;
  // The offset is in the entity's unrotated frame; ColliderPose turns it with the entity.
  state.offset = c.center * scale;
  // The flag keeps a state from being listed twice when it is rebuilt again while still marked.
  if (!state.reshaped) state.impl->reshaped_states.push_back(&state);
  state.reshaped = true;
  switch (c.ShapeKind()) {
    case Collider::Kind::Box: {
      // Bullet takes half extents: a size of 2 at scale 1.5 gives 1.5. The lower bound keeps a
      // flat box from losing its thickness altogether.
      const glm::vec3 half =
          glm::max(static_cast<const BoxCollider&>(c).size * scale * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; a thin one keeps small boxes exact at the corners.
      box->setMargin(std::min(0.01f, 0.25f * std::min({half.x, half.y, half.z})));
      state.shape = std::move(box);
      break;
    }
    case Collider::Kind::Sphere: {
      // A sphere can't be stretched, so the largest scale counts: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      const float radius = std::max(
          static_cast<const SphereCollider&>(c).radius * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      state.shape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case Collider::Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      // The clamped axis also indexes scale below, so a direction outside 0 to 2 must not get
      // through.
      const int axis = std::clamp(capsule.direction, 0, 2);
      // The radius follows the larger scale of the two axes across the capsule; the scale along it
      // affects only the height.
      const float cross = axis == 0 ? std::max(scale.y, scale.z)
                                    : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
      const float radius = std::max(capsule.radius * cross, kMinExtent);
      // The collider's height includes both caps, Bullet's does not. Height 2 with radius 0.5
      // leaves a cylinder of 1, and a height below the diameter leaves 0, which is a sphere.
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
      // The bound drops an incomplete triple at the end of the index list.
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
        // A triangle naming a vertex that doesn't exist is skipped, so nothing is read past the
        // array.
        if (i0 >= count || i1 >= count || i2 >= count) continue;
        triangles->addTriangle(ToBt(mesh.vertices[i0] * scale), ToBt(mesh.vertices[i1] * scale),
                               ToBt(mesh.vertices[i2] * scale));
      }
      if (triangles->getNumTriangles() > 0) {
        // The Bullet shape only points at the triangle mesh and doesn't own it. Both are therefore
        // kept in the state, and both are handed back together on the next rebuild.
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

btTransform Physics::Impl::ColliderPose(const ColliderState& state) {
  const Entity& e = state.collider->GetEntity();
  const glm::quat rotation = e.Rotation();
  // Shapes are built around their own origin, so the collider's centre goes into the pose. An
  // offset of (1, 0, 0) on an entity turned 90 degrees about y lands at (0, 0, -1) from it.
  return MakeTransform(e.Position() + rotation * state.offset, rotation);
}

void Physics::Impl::ApplyMaterial(btCollisionObject& object, const ColliderState* state) {
  object.setFriction(state ? state->collider->friction : 0.5f);
  object.setRestitution(state ? state->collider->bounciness : 0.0f);
  // Clearing the flag first lets a collider that is no longer a trigger push again. With the flag
  // set, Bullet still finds contacts but doesn't respond to them.
  int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (state != nullptr && state->applied_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
}

void Physics::Impl::DetachObject(ColliderState& state) {
  if (state.object) {
    // The world keeps a raw pointer, so the object must leave it before being destroyed.
    world.removeCollisionObject(state.object.get());
    state.object.reset();
  }
}

// (Re)creates the Bullet object of a Static or Moved collider.
void Physics::Impl::PlaceObject(ColliderState& state) {
  DetachObject(state);
  // A collider serving as a body's shape is represented by the rigid body and gets no object of
  // its own.
  if (state.role == Role::BodyShape) return;
  // A collider attached to a body is Moved, and one that was Moved before stays so even when no
  // longer attached.
  state.role = state.attached != nullptr || state.role == Role::Moved ? Role::Moved : Role::Static;
  if (!state.shape) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(state.shape.get());
  object->setUserPointer(&state);
  object->setCollisionFlags(state.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                       : btCollisionObject::CF_KINEMATIC_OBJECT);
  ApplyMaterial(*object, &state);
  const btTransform pose = ColliderPose(state);
  // The pose is set before the object is added, because Bullet computes its broadphase box on
  // adding.
  object->setWorldTransform(pose);
  object->setInterpolationWorldTransform(pose);
  const detail::BroadphaseFilterBits bits = detail::FilterBitsFor(state.applied_trigger, IsDynamic(state));
  world.addCollisionObject(object.get(), bits.group, bits.mask);
  // A static object rests asleep, while a moved one must never be put to sleep, as its pose can
  // change at any step.
  if (state.role == Role::Static) {
    object->forceActivationState(ISLAND_SLEEPING);
  } else {
    object->forceActivationState(DISABLE_DEACTIVATION);
  }
  state.object = std::move(object);
}

// ---------------------------------------------------------------------------------------------
// Rigid bodies
// ---------------------------------------------------------------------------------------------

// The body's shape: the first solid collider of its own entity, else its first trigger.
ColliderState* Physics::Impl::ChooseShape(BodyState& body) {
  ColliderState* first_trigger = nullptr;
  for (const auto& component : body.body->GetEntity().Components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    // A mesh is never picked as the body's shape.
    if (collider == nullptr || collider->ShapeKind() == Collider::Kind::Mesh) continue;
    ColliderState* state = PhysicsAccess::State(*collider);
    // Only a collider that is attached to this very body and has a built shape qualifies.
    if (state == nullptr || state->attached != &body || !state->shape) continue;
    // A solid collider ends the search at once, even after a trigger was seen; the trigger is used
    // only if the loop finds no solid one.
    if (!state->applied_trigger) return state;
    if (first_trigger == nullptr) first_trigger = state;
  }
  return first_trigger;
}

btTransform Physics::Impl::EntityPose(const Entity& e) {
  return MakeTransform(e.Position(), e.Rotation());
}

btTransform Physics::Impl::BodyPoseFromEntity(const BodyState& body) const {
  const Entity& e = body.body->GetEntity();
  const glm::quat rotation = e.Rotation();
  // The body's origin is shifted from the entity's by Offset(), turned with the entity.
  return MakeTransform(e.Position() + rotation * body.Offset(), rotation);
}

void Physics::Impl::ApplyMass(BodyState& body) {
  btRigidBody& rb = *body.rb;
  if (body.kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    // A mass of 0 makes Bullet set the static flag, so it is cleared only afterwards and replaced
    // with the kinematic one.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    const float mass = body.mass;
    btVector3 inertia(0, 0, 0);
    if (body.shape_owner != nullptr) {
      body.shape_owner->shape->calculateLocalInertia(mass, inertia);
    } else {
      // A solid ball has inertia 0.4 * m * r * r, which for r = 0.5 is 0.1 * m on each axis.
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball, for bodies without a shape
    }
    rb.setCollisionFlags(rb.getCollisionFlags() &
                         ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
  }
}

void Physics::Impl::ApplyGravity(BodyState& body) {
  btRigidBody& rb = *body.rb;
  if (body.gravity) {
    // The flag decides whether addRigidBody overwrites the body's gravity with the world's, so
    // flag and value are changed together.
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(settings.gravity));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
}

void Physics::Impl::ApplyFactors(BodyState& body) {
  const auto c = body.constraints;
  // A factor of 0 cancels motion along or about that world axis, and 1 leaves it free.
  body.rb->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
  body.rb->setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                      HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                      HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
}

void Physics::Impl::ApplyDamping(BodyState& body) {
  // Drag per second d gives the velocity factor exp(-d) per second; Bullet wants 1 - that.
  body.rb->setDamping(1.0f - std::exp(-std::max(body.drag, 0.0f)),
                      1.0f - std::exp(-std::max(body.angular_drag, 0.0f)));
}

void Physics::Impl::ApplyCcd(BodyState& body) {
  btRigidBody& rb = *body.rb;
  // Bullet's continuous test sweeps a sphere inside the body, which needs a convex shape to
  // measure.
  if (body.detection == CollisionDetection::Continuous && body.shape_owner != nullptr &&
      body.shape_owner->shape->isConvex()) {
    btVector3 lo, hi;
    body.shape_owner->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The thinnest half extent sets both values. At 0.1, steps longer than 0.05 are swept with a
    // sphere of radius 0.08, which stays within the shape's thinnest side.
    const float r = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    rb.setCcdMotionThreshold(r * 0.5f);
    rb.setCcdSweptSphereRadius(r * 0.8f);
  } else {
    // A threshold of 0 switches the continuous test off.
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
  }
}

void Physics::Impl::CopyBodySettings(BodyState& body) {
  const RigidBody& b = *body.body;
  body.kinematic = b.is_kinematic;
  body.gravity = b.use_gravity;
  // The floor keeps the mass above 0, which Bullet would take to mean a body that can't move.
  body.mass = std::max(b.mass, 1e-4f);
  body.drag = b.drag;
  body.angular_drag = b.angular_drag;
  body.constraints = b.constraints;
  body.detection = b.collision_detection;
}

void Physics::Impl::SetActivationForType(BodyState& body) {
  if (body.kinematic) {
    body.rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.rb->forceActivationState(ACTIVE_TAG);
    // Restarting the timer gives the body the full waiting time before it may fall asleep.
    body.rb->setDeactivationTime(0.0f);
  }
}

// Puts the body in the world with its current shape and settings (removing it first).
void Physics::Impl::ApplyBody(BodyState& body) {
  btRigidBody& rb = *body.rb;
  // The broadphase entry and filter bits are fixed when a body is added, so it is taken out before
  // shape, flags or pose change.
  if (rb.isInWorld()) world.removeRigidBody(&rb);
  btCollisionShape* shape = body.shape_owner != nullptr
                                ? body.shape_owner->shape.get()
                                : static_cast<btCollisionShape*>(body.empty_shape.get());
  rb.setCollisionShape(shape);
  rb.setUserPointer(body.shape_owner);
  ApplyMaterial(rb, body.shape_owner);
  // ApplyMass and ApplyCcd read shape_owner's shape, so the owner must be settled before this
  // point.
  ApplyMass(body);
  ApplyGravity(body);
  ApplyFactors(body);
  ApplyDamping(body);
  ApplyCcd(body);
  rb.setSleepingThresholds(settings.sleep_linear_speed, settings.sleep_angular_speed);
  const btTransform pose = BodyPoseFromEntity(body);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  const detail::BroadphaseFilterBits bits = detail::FilterBitsFor(
      body.shape_owner != nullptr && body.shape_owner->applied_trigger, !body.kinematic);
  world.addRigidBody(&rb, bits.group, bits.mask);
  ApplyGravity(body);  // addRigidBody resets gravity of bodies that use the world's
  const int state = rb.getActivationState();
  if (body.kinematic) {
    // A sleeping kinematic body is left asleep. A dynamic one is woken, and it also loses the
    // never-sleep state it would otherwise keep from having been kinematic.
    if (state != ISLAND_SLEEPING) rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (state == DISABLE_DEACTIVATION || state == ISLAND_SLEEPING) {
    rb.forceActivationState(ACTIVE_TAG);
  }
  // Records the transform version that the pose above was taken from.
  body.synced_version = body.body->GetEntity().TransformVersion();
}

// Picks the body's shape again; the collider that stops being the shape becomes a Moved object.
void Physics::Impl::RebindBody(BodyState& body) {
  ColliderState* chosen = ChooseShape(body);
  ColliderState* old = body.shape_owner;
  // The role must change before PlaceObject runs below, as that returns early for a collider still
  // marked BodyShape.
  if (old != nullptr && old != chosen) old->role = Role::Moved;
  if (chosen != nullptr && chosen != old) {
    // The chosen collider's separate object goes away first, or it would be in the world twice,
    // once alone and once as the body.
    DetachObject(*chosen);
    chosen->role = Role::BodyShape;
  }
  body.shape_owner = chosen;
  ApplyBody(body);
  // The former shape gets its own object only after ApplyBody has moved the body to the new one.
  if (old != nullptr && old != chosen) PlaceObject(*old);
}

}  // namespace garrison
