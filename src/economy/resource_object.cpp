#include "economy/resource_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "economy/collectible_resource.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace garrison::economy {
namespace {

// The flight ends here and not on the target: the item is close enough to look arrived.
constexpr float ARRIVAL_PROGRESS = 0.95f;
constexpr float NORMALIZE_EPSILON = 0.00001f;
// The most spin a toss gives (radians per second). The spin multiplier was tuned on a physics
// engine that caps bodies at this speed; uncapped, 180 rad/s turns into a sideways launch the moment
// the item touches the ground, scattering loot far out of the magnet's reach.
constexpr float MAX_SPIN = 7.0f;
// A free item that stays within REST_DRIFT of where it was and turns less than REST_TURN for
// REST_TIME of game time counts as landed. Judged by where it stays, not by its speed: a banknote
// on the edge of a heap rocks at a few radians per second on the spot without ever going anywhere.
constexpr float REST_DRIFT = 0.03f;  // m
constexpr float REST_TURN = 0.25f;   // radians
constexpr float REST_TIME = 0.5f;    // game seconds
// Items whose centres lie within this many of the item's box diagonals count as lying on it.
constexpr float CARRIED_REACH = 0.75f;
// The most items one item is taken to carry; a heap is a few notes deep, not dozens.
constexpr std::size_t MAX_CARRIED = 32;

// Radians of the smallest turn from one orientation to the other (q and -q are the same one).
float TurnBetween(glm::quat a, glm::quat b) {
  return 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b))));
}

glm::vec3 NormalizedOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length < NORMALIZE_EPSILON ? glm::vec3(0.0f) : v / length;
}

}  // namespace

void ResourceObject::OnCreated() {
  _rb = GetEntity().GetComponent<RigidBody>();
  _collider = GetEntity().GetComponent<BoxCollider>();
  if (BoxCollider* box = _collider.Get()) _beginColliderSize = box->size;
}

CollectibleResource* ResourceObject::Collectible() const {
  return GetEntity().GetComponent<CollectibleResource>();
}

void ResourceObject::OnDisabled() {
  ++_life;
  // Tweens started on the item in this life (a drop's spin and jump) must not move its next life.
  if (Tweens* tweens = GetEngine().Find<Tweens>()) tweens->Kill(GetEntity());
  PrepareForReuse();
}

void ResourceObject::PrepareForReuse() {
  CancelPendingSwitch();
  _moveRefTarget = nullptr;
  EndRest(/*simulate=*/true);
  if (RigidBody* body = _rb.Get()) body->SetKinematic(false);
  _canMove = false;
  _elapsedTime = 0.0f;
  _to.Reset();
  _onMoveComplete = nullptr;
  _despawnOnArrival = false;
  if (BoxCollider* box = _collider.Get()) {
    box->SetEnabled(true);
    box->SetSize(_beginColliderSize * GetEngine().Get<Random>().Range(0.85f, 1.15f));
  }
  if (CollectibleResource* collectible = Collectible()) collectible->RestoreForReuse();
}

void ResourceObject::Throw(glm::vec3 direction) {
  CancelPendingSwitch();
  EndRest(/*simulate=*/true);
  _canMove = false;
  Random& random = GetEngine().Get<Random>();
  glm::vec3 tossed = RotateTowards(direction, random.OnUnitSphere(), 0.1f, 0.0f);
  tossed += glm::vec3(0.0f, 1.0f, 0.0f) * random.Range(1.0f, 2.0f);
  tossed = NormalizedOrZero(tossed);
  if (RigidBody* body = _rb.Get()) {
    glm::vec3 spin = random.InsideUnitSphere() * AngularForceMultiplier;
    if (const float speed = glm::length(spin); speed > MAX_SPIN) spin *= MAX_SPIN / speed;
    body->SetAngularVelocity(spin);
    body->AddForce(tossed * ThrowForce * random.Range(0.7f, 1.3f), ForceMode::Impulse);
  }
}

void ResourceObject::MoveTo(Entity& target, std::function<void()> on_arrival) {
  CancelPendingSwitch();
  _elapsedTime = 0.0f;
  _to = target.GetHandle();
  EndRest(/*simulate=*/true);
  if (RigidBody* body = _rb.Get()) {
    body->SetKinematic(false);
    body->SetVelocity(glm::vec3(0.0f));
  }
  _onMoveComplete = std::move(on_arrival);
  _despawnOnArrival = false;
  Throw(NormalizedOrZero(target.Position() - GetEntity().Position()));
  _switchTimer = RigidbodyTime;
}

void ResourceObject::MoveToAndDespawn(Entity& target) {
  MoveTo(target);
  _despawnOnArrival = true;
}

void ResourceObject::MoveRefAndDestroy(core::TransformRef* to) {
  if (to == nullptr) return;
  CancelPendingSwitch();
  _moveRefTarget = to;
  _moveRefTimer = GetEngine().Get<Random>().Range(0.2f, 1.0f);
}

void ResourceObject::HoldStill() {
  CancelPendingSwitch();
  _moveRefTarget = nullptr;
  _canMove = false;
  _to.Reset();
  _onMoveComplete = nullptr;
  _despawnOnArrival = false;
  EndRest(/*simulate=*/false);
  if (RigidBody* body = _rb.Get()) body->SetKinematic(true);
  if (BoxCollider* box = _collider.Get()) box->SetEnabled(false);
}

void ResourceObject::Despawn() {
  if (Pool* pool = GetEngine().Find<Pool>()) {
    pool->Despawn(GetEntity());
  } else {
    GetEngine().Destroy(GetEntity());
  }
}

void ResourceObject::SwitchToHoming() {
  _switchTimer = -1.0f;
  if (RigidBody* body = _rb.Get()) body->SetKinematic(true);
  if (BoxCollider* box = _collider.Get()) box->SetEnabled(false);
  _canMove = true;
}

void ResourceObject::Arrive() {
  _canMove = false;
  _to.Reset();
  const bool despawn = _despawnOnArrival;
  _despawnOnArrival = false;
  // The callback may start the next flight of this very item: take it out first.
  std::function<void()> callback = std::move(_onMoveComplete);
  _onMoveComplete = nullptr;
  const std::uint32_t life = _life;
  if (callback) callback();
  if (despawn && life == _life && IsActiveAndEnabled()) Despawn();
}

void ResourceObject::OnTick() {
  const float real_delta = GetEngine().UnscaledDeltaTime();
  if (_moveRefTimer >= 0.0f) {
    _moveRefTimer -= real_delta;
    if (_moveRefTimer <= 0.0f) {
      _moveRefTimer = -1.0f;
      core::TransformRef* ref = _moveRefTarget;
      _moveRefTarget = nullptr;
      if (Entity* target = ref ? ref->Value().Get() : nullptr) {
        MoveToAndDespawn(*target);
      } else {
        Despawn();  // nowhere to go: the item would otherwise lie around for good
      }
    }
  }
  if (_switchTimer >= 0.0f) {
    _switchTimer -= real_delta;
    if (_switchTimer <= 0.0f) SwitchToHoming();
  }
  if (!_canMove) {
    SettleIfStill();
    return;
  }
  Entity* target = _to.Get();
  if (target == nullptr || target->IsDestroyPending()) {
    Arrive();
    return;
  }
  _elapsedTime += GetEngine().DeltaTime();
  const float p = MoveTime > 0.0f ? Clamp01(_elapsedTime / MoveTime) : 1.0f;
  const float a = p * p;
  Entity& self = GetEntity();
  self.SetPositionAndRotation(LerpUnclamped(self.Position(), target->Position(), a),
                              Slerp(self.Rotation(), target->Rotation(), a));
  if (p >= ARRIVAL_PROGRESS) Arrive();
}

void ResourceObject::SettleIfStill() {
  RigidBody* body = _rb.Get();
  BoxCollider* box = _collider.Get();
  const bool free = body != nullptr && body->InSimulation() && !body->IsKinematic() && box != nullptr &&
                    box->IsActiveAndEnabled() && _switchTimer < 0.0f;
  if (_resting || !free) {
    _stillTime = -1.0f;
    return;
  }
  const Entity& self = GetEntity();
  const glm::vec3 position = self.Position();
  const glm::quat rotation = self.Rotation();
  const bool stayed = _stillTime >= 0.0f && glm::length(position - _stillPosition) <= REST_DRIFT &&
                      TurnBetween(rotation, _stillRotation) <= REST_TURN;
  if (!stayed) {
    // Still from here on, perhaps.
    _stillTime = 0.0f;
    _stillPosition = position;
    _stillRotation = rotation;
    return;
  }
  _stillTime += GetEngine().DeltaTime();
  if (_stillTime < REST_TIME) return;
  _resting = true;
  _stillTime = -1.0f;
  body->SetKinematic(true);
  body->Sleep();
}

void ResourceObject::EndRest(bool simulate) {
  _stillTime = -1.0f;
  if (!_resting) return;
  _resting = false;
  if (simulate) {
    if (RigidBody* body = _rb.Get()) body->SetKinematic(false);
  }
  WakeRestingItemsAbove();
}

void ResourceObject::WakeRestingItemsAbove() {
  const BoxCollider* box = _collider.Get();
  if (box == nullptr) return;
  Entity& self = GetEntity();
  const glm::vec3 size = box->size * glm::abs(self.WorldScale());
  const float reach = glm::length(size) * CARRIED_REACH;
  // Clearly higher, not a neighbour lying beside it a millimetre higher: waking those would run
  // across a whole heap lying on the floor.
  const float above_by = std::min({size.x, size.y, size.z}) * 0.5f;
  const glm::vec3 position = self.Position();
  Physics* physics = GetEngine().Find<Physics>();
  if (physics == nullptr) return;
  std::array<Collider*, MAX_CARRIED> near{};
  const int found = physics->OverlapSphere(position, reach, near, LayerMask::Layer(self.Layer()));
  // Handles: waking one item wakes what lies on it in turn, which may switch things off.
  std::array<Handle<ResourceObject>, MAX_CARRIED> above;
  std::size_t count = 0;
  for (int i = 0; i < found; ++i) {
    ResourceObject* other = near[static_cast<std::size_t>(i)]->GetEntity().GetComponent<ResourceObject>();
    if (other != nullptr && other != this && other->_resting &&
        other->GetEntity().Position().y > position.y + above_by)
      above[count++] = Handle<ResourceObject>(other);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ResourceObject* item = above[i].Get()) item->EndRest(/*simulate=*/true);
  }
}

void ResourceObject::OnCollisionEnter(const Collision& collision) {
  if (!_resting) return;
  // Another item landing on a heap leaves it at rest; anything else knocks it loose.
  const Collider* other = collision.collider.Get();
  if (other != nullptr && other->GetEntity().GetComponent<ResourceObject>() != nullptr) return;
  EndRest(/*simulate=*/true);
}

}  // namespace garrison::economy
