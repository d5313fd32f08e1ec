/*
 * Feeds the player's animator from movement, combat and seating. Each tick turns the move
 * direction or the body's speed into two blend values, hits set a trigger or a held flag, and a
 * change of enemy updates the idle attack pose. Forcing idle eases the same two blend values to
 * zero, and its flag also holds back the running values.
 */
#include "player/player_animation_controller.h"

#include "combat/weapon_attack.h"
#include "combat/weapon_so.h"
#include "platform/engine.h"

namespace garrison::player {

void PlayerAnimationController::OnEnabled() {
  if (!Rigidbody) Rigidbody = Handle<RigidBody>(GetEntity().GetComponent<RigidBody>());
  combat::WeaponAttack::OnChangeCurrentEnemy.Subscribe(this, &PlayerAnimationController::IdleAttackCheck);
}

void PlayerAnimationController::OnDisabled() {
  combat::WeaponAttack::OnChangeCurrentEnemy.Unsubscribe(this, &PlayerAnimationController::IdleAttackCheck);
}

void PlayerAnimationController::SetBlendVectorsOnUpdate(float x, float z) {
  garrison::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  animator->SetFloat(VECTOR_X, x);
  animator->SetFloat(VECTOR_Z, z);
}

void PlayerAnimationController::SetNormalRunning() {
  if (!_isForceIdleEnabled) SetBlendVectorsOnUpdate(0.0f, 1.0f);
}

void PlayerAnimationController::OnTick() {
  if (!_updateAnimations) return;
  const PlayerMovement* movement = Movement.Get();
  const glm::vec3 direction = movement != nullptr ? movement->MoveDirection() : glm::vec3(0.0f);
  const Entity& self = GetEntity();
  // Projects the move direction onto the character's own axes: a unit direction straight ahead
  // gives (0, 1), one to its right gives (1, 0).
  SetBlendVectorsOnUpdate(glm::dot(direction, self.Right()), glm::dot(direction, self.Forward()));
  // While aiming the character strafes: the blend values stay relative to its facing.
  if (combat::WeaponAttack::CurrentEnemy() != nullptr) return;
  const RigidBody* body = Rigidbody.Get();
  const float speed = body != nullptr ? glm::length(body->Velocity()) : 0.0f;
  // Without an enemy the projected values are replaced: full forward above RUNNING_SPEED unless
  // idle is forced, and zero at or below it.
  if (speed > RUNNING_SPEED) {
    if (_isForceIdleEnabled) return;
    SetBlendVectorsOnUpdate(0.0f, 1.0f);
  } else {
    SetBlendVectorsOnUpdate(0.0f, 0.0f);
  }
}

bool PlayerAnimationController::HoldsMinigun() const {
  const PlayerAnimatorCurrentWeaponSetter* setter = CurrentWeaponSetter.Get();
  return setter != nullptr && setter->ActiveWeaponId() == combat::WeaponSo::MINIGUN_ID;
}

void PlayerAnimationController::TriggerHit() {
  garrison::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  // The minigun flag stays on until StopHit clears it, whereas other weapons fire a trigger for
  // each hit.
  if (HoldsMinigun()) {
    animator->SetBool(IS_MINIGUN_SHOOTING, true);
  } else {
    animator->SetTrigger(HIT);
  }
}

void PlayerAnimationController::StopHit() {
  garrison::Animator* animator = Animator.Get();
  if (animator != nullptr && HoldsMinigun()) animator->SetBool(IS_MINIGUN_SHOOTING, false);
}

void PlayerAnimationController::IdleAttackCheck(combat::HealthBase* enemy) {
  garrison::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  const PlayerMovement* movement = Movement.Get();
  const Joystick* joystick = movement != nullptr ? movement->GetJoystick() : nullptr;
  // A missing movement component or joystick counts as centred, so an enemy alone is then enough
  // for the idle attack. The stick is read only at the moment of this call.
  const bool centred =
      joystick == nullptr || (joystick->Horizontal() == 0.0f && joystick->Vertical() == 0.0f);
  animator->SetBool(IDLE_HIT, enemy != nullptr && centred);
}

void PlayerAnimationController::ForceIdle(bool seated) {
  _isForceIdleEnabled = seated;
  if (!seated) {
    // Getting up stops the blend where it is; the values are not restored here but left to the
    // next writer, such as OnTick.
    _forceIdleSequence.Kill();
    return;
  }
  garrison::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  _forceIdleSequence.Kill();
  const float from_x = animator->GetFloat(VECTOR_X);
  const float from_z = animator->GetFloat(VECTOR_Z);
  // The callback holds a handle and checks it on each step, rather than keeping a raw pointer to
  // the animator for the length of the blend.
  Handle<garrison::Animator> target(animator);
  _forceIdleSequence = GetEngine()
                           .Get<Tweens>()
                           .Value(1.0f, 0.0f, FORCE_IDLE_BLEND_TIME,
                                  [target, from_x, from_z](float share) {
                                    if (garrison::Animator* a = target.Get()) {
                                      a->SetFloat(VECTOR_X, from_x * share);
                                      a->SetFloat(VECTOR_Z, from_z * share);
                                    }
                                  })
                           .SetTarget(Id());
}

}  // namespace garrison::player
