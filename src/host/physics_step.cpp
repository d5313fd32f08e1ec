// Physics internals: pair filtering, the simulation step, and finding and delivering contacts.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <array>

#include "host/physics_internal.h"

namespace garrison {

// ---------------------------------------------------------------------------------------------
// Filtering
// ---------------------------------------------------------------------------------------------

// Belongs to a dynamic body (as its shape or moving with it).
bool Physics::Impl::IsDynamic(const ColliderState& state) {
  return state.attached != nullptr && !state.attached->kinematic;
}

bool Physics::Impl::BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const ColliderState* sa = StateOf(a);
  const ColliderState* sb = StateOf(b);
  if (sa == nullptr || sb == nullptr || sa == sb) return false;
  if (a->isStaticObject() && b->isStaticObject()) return false;
  if (sa->attached != nullptr && sa->attached == sb->attached) return false;
  // Two solid colliders neither of which is dynamic neither push each other nor report.
  if (!IsTriggerObject(a) && !IsTriggerObject(b) && !IsDynamic(*sa) && !IsDynamic(*sb)) return false;
  return true;
}

bool Physics::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!BroadphaseAllowed(a, b)) return false;
  const ColliderState* sa = StateOf(a);
  const ColliderState* sb = StateOf(b);
  if (sa == nullptr || sb == nullptr)
    return false;  // the broadphase test said no already; keeps the compiler sure
  const int la = sa->collider->GetEntity().Layer();
  const int lb = sb->collider->GetEntity().Layer();
  return ((matrix[static_cast<std::size_t>(la)] >> lb) & 1u) != 0;
}

// Trigger pairs of convex shapes only need a yes or no: a GJK distance test of the shapes'
// cores against their margins, without the penetration depth (EPA) a contact manifold needs.
// Other trigger pairs (meshes) go through Bullet with their manifold cleared first.
void Physics::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher_ref,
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

void Physics::Impl::ConvexTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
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

bool Physics::Impl::Reshaped(const btCollisionObject* object) {
  const ColliderState* state = StateOf(object);
  return state != nullptr && state->reshaped;
}

bool Physics::Impl::ConvexOverlap(const btCollisionObject* a, const btCollisionObject* b) {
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

// ---------------------------------------------------------------------------------------------
// Step
// ---------------------------------------------------------------------------------------------

void Physics::Impl::SyncBodySettings(BodyState& body) {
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

void Physics::Impl::SyncCollider(ColliderState& state) {
  const Entity& e = state.collider->GetEntity();
  const std::uint64_t version = transforms_moved ? e.TransformVersion() : state.synced_version;
  const bool moved = version != state.synced_version;
  const glm::vec3 scale = moved ? Abs(e.WorldScale()) : state.key.scale;
  if (NeedsRebuild(state, scale)) ShapeChanged(state, scale);
  if (!moved) return;
  state.synced_version = version;
  if (state.role == Role::BodyShape) return;  // the body follows in SyncBodyPose
  BodyState* nearest = hierarchy_changed ? FindBody(e) : state.attached;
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
void Physics::Impl::PlaceBody(BodyState& body, const btTransform& pose) {
  btRigidBody& rb = *body.rb;
  rb.setWorldTransform(pose);
  if (body.kinematic) {
    if (rb.getActivationState() == ISLAND_SLEEPING) rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setInterpolationWorldTransform(pose);
    rb.activate(true);
    body.pre_step_pose = pose;
  }
  // An awake kinematic body gets its bounds from the step that follows (from this same pose: the
  // step does not move it before), so working them out here too would only do it twice.
  if (syncing_for_step && body.kinematic && rb.isActive()) return;
  world.updateSingleAabb(&rb);
}

void Physics::Impl::SyncBodyPose(BodyState& body) {
  btRigidBody& rb = *body.rb;
  const Entity& e = body.body->GetEntity();
  const std::uint64_t version = transforms_moved ? e.TransformVersion() : body.synced_version;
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

void Physics::Impl::Sync(bool before_step) {
  syncing_for_step = before_step;
  // Every collider and body is in step with its entity after a sync (nothing in here moves an
  // entity), so when no transform anywhere changed since, none of them needs its version checked.
  const std::uint64_t latest = Entity::LatestTransformVersion();
  transforms_moved = latest != synced_latest_transform;
  synced_latest_transform = latest;
  const std::uint64_t hierarchy = Entity::HierarchyVersion();
  hierarchy_changed = hierarchy != synced_hierarchy;
  synced_hierarchy = hierarchy;
  for (auto& body : bodies) {
    // Before a step every pass over the bodies also takes what the step needs from them, one
    // pass fewer over memory each: the pose it starts from, here before anything places it...
    if (before_step) body->pre_step_pose = body->rb->getWorldTransform();
    SyncBodySettings(*body);
  }
  // Index loop: a rebuild may reorder nothing but can add bodies' colliders; states stay put.
  for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
  for (auto& body : bodies) {
    SyncBodyPose(*body);
    // ...and its velocity and wakefulness once placed.
    if (before_step) {
      body->pre_step_velocity = body->rb->getLinearVelocity();
      body->active_before_step = body->rb->isActive();
    }
  }
  syncing_for_step = false;
}

void Physics::Impl::WriteBack() {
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

glm::vec3 Physics::Impl::PreStepVelocity(const ColliderState& state) const {
  if (state.role == Role::BodyShape && state.attached != nullptr)
    return ToGlm(state.attached->pre_step_velocity);
  return glm::vec3(0.0f);
}

void Physics::Impl::Step(float step) {
  scene_unloading = false;
  Sync(true);
  convex_trigger_hits.clear();
  world.stepSimulation(step, 0);
  for (ColliderState* state : reshaped_states) state->reshaped = false;
  reshaped_states.clear();
  WriteBack();
  CollectAndDeliver();
}

void Physics::Impl::Sweep(BodyState& body, const std::vector<OpenPair>& found,
                          std::vector<ContactEvent>& events) {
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
      if (state != nullptr && std::find(hits.begin(), hits.end(), state) == hits.end()) hits.push_back(state);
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

void Physics::Impl::CollectAndDeliver() {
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
  for (const OpenPair& pair : pending_exits) exits.push_back({.kind = EventKind::TriggerExit, .pair = pair});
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
  // Stable, and without the temporary buffer std::stable_sort takes each time: a frame has few exits.
  for (std::size_t i = 1; i < exits.size(); ++i) {
    ContactEvent event = exits[i];
    std::size_t j = i;
    for (; j > 0 && by_pair(event, exits[j - 1]); --j) exits[j] = exits[j - 1];
    exits[j] = event;
  }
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

// ---------------------------------------------------------------------------------------------
// Delivery
// ---------------------------------------------------------------------------------------------

// Calls every enabled component on the collider's entity (and the pair's body entity for this
// side) with `other`.
template <class Call>
void Physics::Impl::DeliverToSide(Collider& self, const Handle<Entity>& body_entity,
                                  const Handle<Collider>& other, Call&& call) {
  Entity* entities[2] = {&self.GetEntity(), body_entity.Get()};
  if (entities[1] == entities[0]) entities[1] = nullptr;
  // Most sides have a few components (an enemy about twenty): those go in a buffer on the stack, so the
  // contacts of a busy frame (hundreds of items piling up) allocate nothing; a callback may deliver again.
  constexpr std::size_t kInlineRecipients = 32;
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

Collision Physics::Impl::MakeCollision(const ContactEvent& event, bool for_a) {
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

void Physics::Impl::Deliver(const ContactEvent& event) {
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

}  // namespace garrison
