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
//
// Sections, one file each, over the shared internals in physics_internal.h:
//   physics.cpp          the service object, bodies of colliders, registration, the entry points
//                        the components call, and the public API
//   physics_shapes.cpp   shapes: Bullet shapes and objects of colliders; rigid body settings
//   physics_step.cpp     stepping and contacts: pair filtering, the step, contact delivery
//   physics_queries.cpp  queries: overlaps, rays and sweeps

#include "platform/physics.h"

#include "host/physics_internal.h"

namespace garrison {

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

namespace {

// Restitution: the bouncier side wins, so a bouncing shell bounces on any floor; friction: mean.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

std::uint64_t g_next_collider_serial = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The implementation object
// ---------------------------------------------------------------------------------------------

Physics::Impl::Impl(Engine& owner_engine)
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

Physics::Impl::~Impl() {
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

// ---------------------------------------------------------------------------------------------
// Bodies of colliders
// ---------------------------------------------------------------------------------------------

// The nearest body in the simulation on this entity or a parent.
BodyState* Physics::Impl::FindBody(const Entity& entity) {
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    if (RigidBody* body = e->GetComponent<RigidBody>()) {
      if (BodyState* state = PhysicsAccess::State(*body)) return state;
    }
  }
  return nullptr;
}

bool Physics::Impl::OnBodyEntity(const ColliderState& state) {
  return state.attached != nullptr && &state.attached->body->GetEntity() == &state.collider->GetEntity();
}

void Physics::Impl::SetAttached(ColliderState& state, BodyState* body) {
  if (state.attached == body) return;
  if (state.attached != nullptr) {
    auto& members = state.attached->members;
    members.erase(std::remove(members.begin(), members.end(), &state), members.end());
  }
  state.attached = body;
  if (body != nullptr) body->members.push_back(&state);
}

// ---------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------

void Physics::Impl::Register(Collider& collider) {
  if (PhysicsAccess::State(collider) != nullptr) return;
  scene_unloading = false;  // the next scene is being built
  std::unique_ptr<ColliderState> owned = TakeColliderState();
  ColliderState& state = *owned;
  state.impl = this;
  state.collider = &collider;
  state.index = colliders.size();
  colliders.push_back(std::move(owned));
  PhysicsAccess::SetState(collider, &state);
  const Entity& e = collider.GetEntity();
  BuildShape(state, Abs(e.WorldScale()));
  state.synced_version = e.TransformVersion();
  SetAttached(state, FindBody(e));
  if (OnBodyEntity(state) && collider.ShapeKind() != Collider::Kind::Mesh) {
    RebindBody(*state.attached);
    if (state.role != Role::BodyShape) PlaceObject(state);
  } else {
    PlaceObject(state);
  }
}

void Physics::Impl::Unregister(ColliderState& state) {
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
  if (state.reshaped) std::erase(reshaped_states, &state);  // freed below
  // Swap-remove; the state's Bullet objects are freed here and the state is kept for reuse.
  const std::size_t index = state.index;
  std::swap(colliders[index], colliders.back());
  colliders[index]->index = index;
  *colliders.back() = ColliderState{};
  spare_colliders.push_back(std::move(colliders.back()));
  colliders.pop_back();
  if (collider.IsDestroyPending() || collider.GetEntity().IsDestroyPending()) DeliverPendingExitsOf(serial);
}

// The collider left: its overlaps end (exit at the next step), its touches are forgotten.
void Physics::Impl::EndContactsOf(std::uint64_t serial) {
  auto involves = [serial](const OpenPair& p) { return p.sa == serial || p.sb == serial; };
  for (const OpenPair& pair : overlaps) {
    if (involves(pair)) pending_exits.push_back(pair);
  }
  overlaps.erase(std::remove_if(overlaps.begin(), overlaps.end(), involves), overlaps.end());
  touches.erase(std::remove_if(touches.begin(), touches.end(), involves), touches.end());
}

void Physics::Impl::DeliverPendingExitsOf(std::uint64_t serial) {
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

std::unique_ptr<ColliderState> Physics::Impl::TakeColliderState() {
  if (spare_colliders.empty()) return std::make_unique<ColliderState>();
  std::unique_ptr<ColliderState> state = std::move(spare_colliders.back());
  spare_colliders.pop_back();
  return state;
}

std::unique_ptr<BodyState> Physics::Impl::TakeBodyState() {
  if (spare_bodies.empty()) return std::make_unique<BodyState>();
  std::unique_ptr<BodyState> state = std::move(spare_bodies.back());
  spare_bodies.pop_back();
  return state;
}

void Physics::Impl::RegisterBody(RigidBody& rigid_body) {
  if (PhysicsAccess::State(rigid_body) != nullptr) return;
  std::unique_ptr<BodyState> owned = TakeBodyState();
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
  // (Placing them touches only the simulation, never the entities being walked.)
  rigid_body.GetEntity().ForEachInChildren<Collider>([this](Collider& collider) {
    ColliderState* state = PhysicsAccess::State(collider);
    if (state == nullptr) return;
    BodyState* nearest = FindBody(collider.GetEntity());
    if (nearest == state->attached) return;
    // Only its own entity's colliders can be a body's shape, so none of these is one.
    SetAttached(*state, nearest);
    state->role = Role::Moved;
    PlaceObject(*state);
  });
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

void Physics::Impl::UnregisterBody(BodyState& body) {
  RigidBody& rigid_body = *body.body;
  if (body.rb->isInWorld()) world.removeRigidBody(body.rb.get());
  PhysicsAccess::SetState(rigid_body, nullptr);
  ColliderState* owner = body.shape_owner;
  body.shape_owner = nullptr;
  if (owner != nullptr) owner->role = Role::Moved;
  // Its colliders fall to the next body up, or become static (a moved one stays kinematic).
  std::vector<ColliderState*>& members = leaving_members;
  members.assign(body.members.begin(), body.members.end());
  std::vector<BodyState*>& rebind = rebinding_bodies;
  rebind.clear();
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
  // Kept for reuse with the room of its member list; its Bullet objects are freed here.
  BodyState& spare = *bodies.back();
  std::vector<ColliderState*> room = std::move(spare.members);
  room.clear();
  spare = BodyState{};
  spare.members = std::move(room);
  spare_bodies.push_back(std::move(bodies.back()));
  bodies.pop_back();
}

// A collider's fields changed: rebuild its shape and its place in the world.
void Physics::Impl::ShapeChanged(ColliderState& state, glm::vec3 scale) {
  DetachObject(state);
  auto old = BuildShape(state, scale);
  if (state.attached != nullptr && OnBodyEntity(state) &&
      state.collider->ShapeKind() != Collider::Kind::Mesh) {
    RebindBody(*state.attached);
  }
  if (state.role != Role::BodyShape) PlaceObject(state);
}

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
  state.impl->ShapeChanged(state, Abs(state.collider->GetEntity().WorldScale()));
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
std::size_t Physics::AwakeBodyCount() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                    [](const auto& body) { return body->rb->isInWorld() && body->rb->isActive(); }));
}
std::size_t Physics::ContactPairCount() const {
  return static_cast<std::size_t>(impl_->world.getPairCache()->getNumOverlappingPairs());
}

}  // namespace garrison
