#pragma once
// A physical resource item (a banknote, an ammunition box, a gem): a pooled copy of a template
// with its own rigid body and box volume. It is tossed out, lies on the ground, or homes in on a
// target (a stack slot, the player) and reports its arrival. Everything it does over time runs on
// its own per-frame countdowns, so a copy handed back to the pool carries nothing into its next life.
//
// Resting: an item that has landed and lain still for a moment stops being simulated (its body
// turns kinematic and sleeps). A heap of banknotes then costs nothing per step, and a new one
// landing on it wakes none of the others: a simulated heap would be one group of touching bodies
// that wakes as a whole whenever anything lands on it. It is simulated again when it is tossed,
// pulled, held, handed back to its pool, or knocked by anything that is not a resting-kind item
// (the player walking through, a shell); resting items it carried are woken with it, so none is
// left hanging in the air.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ref_value.h"
#include "economy/resource_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace garrison::economy {

class CollectibleResource;

class ResourceObject : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  ResourceSo* ResourceData = nullptr;         // what the item is
  bool CheckTotalSpawnCount = false;          // the item takes part in the ground count
  core::IntRef* TotalSpawnedCount = nullptr;  // the ground count (shared value)
  float ThrowForce = 10.0f;                   // impulse strength of a toss
  float MoveTime = 1.0f;                      // seconds of the homing flight
  float AngularForceMultiplier = 180.0f;      // spin given by a toss
  float RigidbodyTime = 0.4f;                 // real seconds of physics before homing starts

  void Describe(FieldVisitor& v) override {
    v.Field("ResourceData", ResourceData);
    v.Field("CheckTotalSpawnCount", CheckTotalSpawnCount);
    v.Field("TotalSpawnedCount", TotalSpawnedCount);
    v.Field("ThrowForce", ThrowForce, Range::AtLeast(0));
    v.Field("MoveTime", MoveTime, Range::AtLeast(0));
    v.Field("AngularForceMultiplier", AngularForceMultiplier, Range::AtLeast(0));
    v.Field("RigidbodyTime", RigidbodyTime, Range::AtLeast(0));
    v.Require(!CheckTotalSpawnCount || TotalSpawnedCount != nullptr, "TotalSpawnedCount",
              "is needed when CheckTotalSpawnCount is on");
    v.Operation("Despawn", &ResourceObject::Despawn);
    v.Operation("PrepareForReuse", &ResourceObject::PrepareForReuse);
  }

  void OnCreated() override;
  void OnDisabled() override;
  void OnTick() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Flies to `target` after a short toss toward it; `on_arrival` runs once the flight is 95 % done,
  // or at once if the target disappears on the way (so whoever waits for it is never left hanging).
  void MoveTo(Entity& target, std::function<void()> on_arrival = {});
  // The same flight, handing the item back to its pool on arrival.
  void MoveToAndDespawn(Entity& target);
  // Tosses the item: a random spin and an impulse roughly along `direction`, lifted upward.
  void Throw(glm::vec3 direction);
  // After a random 0.2..1 real seconds, flies to the entity of `to` and goes back to its pool.
  void MoveRefAndDestroy(core::TransformRef* to);
  // Ends any flight or toss and holds the item where it is, for a tween to move it.
  void HoldStill();
  // Back to its pool (destroyed if it did not come from one).
  void Despawn();
  // Clears every trace of the previous life: flight, pending switches, collider state.
  void PrepareForReuse();

  // State ---------------------------------------------------------------------------------------
  bool IsMoving() const { return _canMove; }
  bool HasTarget() const { return static_cast<bool>(_to); }
  RigidBody* Body() const { return _rb.Get(); }
  BoxCollider* Volume() const { return _collider.Get(); }
  // The collectible state of the same item, if it has one.
  CollectibleResource* Collectible() const;
  // Landed and no longer simulated (see the top of this file).
  bool IsResting() const { return _resting; }
  // Counts the item's lives: raised every time it is switched off, so work scheduled in one life
  // can tell it is not meant for the next.
  std::uint32_t Life() const { return _life; }

 private:
  void CancelPendingSwitch() {
    _switchTimer = -1.0f;
    _moveRefTimer = -1.0f;
  }
  void SwitchToHoming();
  void Arrive();
  // Counts still time while the item lies free; rests it once it has lain still long enough.
  void SettleIfStill();
  // Ends a rest: the body is dynamic again when `simulate`, and resting items lying on this one
  // are woken so that they fall.
  void EndRest(bool simulate);
  void WakeRestingItemsAbove();

  Handle<RigidBody> _rb;
  Handle<BoxCollider> _collider;
  glm::vec3 _beginColliderSize{1.0f};
  bool _canMove = false;
  float _elapsedTime = 0.0f;
  Handle<Entity> _to;
  std::function<void()> _onMoveComplete;
  bool _despawnOnArrival = false;
  float _switchTimer = -1.0f;   // real seconds left until homing starts; negative: none pending
  float _moveRefTimer = -1.0f;  // real seconds left until MoveRefAndDestroy leaves
  core::TransformRef* _moveRefTarget = nullptr;
  std::uint32_t _life = 0;
  bool _resting = false;
  // Game seconds the free item has stayed near where it was then; negative: not watched yet.
  float _stillTime = -1.0f;
  glm::vec3 _stillPosition{0.0f};
  glm::quat _stillRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace garrison::economy
