#pragma once
// Drives the character's animator: the walk and strafe blend values every frame, the shot and the
// minigun's shooting flag, the attack pose while standing at a target, and a blend to idle while
// the player sits at a turret.

#include "combat/health_base.h"
#include "combat/shooter_animation.h"
#include "platform/animator.h"
#include "platform/describe.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "player/player_animator_current_weapon_setter.h"
#include "player/player_movement.h"

namespace garrison::player {

class PlayerAnimationController : public combat::ShooterAnimation {
 public:
  static constexpr const char* VECTOR_X = "VectorX";
  static constexpr const char* VECTOR_Z = "VectorZ";
  static constexpr const char* IDLE_HIT = "IdleHit";
  static constexpr const char* HIT = "Hit";
  static constexpr const char* IS_MINIGUN_SHOOTING = "IsMinigunShooting";
  // Above this body speed the character plays its run.
  static constexpr float RUNNING_SPEED = 0.05f;
  static constexpr float FORCE_IDLE_BLEND_TIME = 0.3f;

  // Configuration -------------------------------------------------------------------------------
  Handle<RigidBody> Rigidbody;
  Handle<PlayerMovement> Movement;
  Handle<PlayerAnimatorCurrentWeaponSetter> CurrentWeaponSetter;
  Handle<garrison::Animator> Animator;

  void Describe(FieldVisitor& v) override {
    v.Field("Rigidbody", Rigidbody);
    v.Field("Movement", Movement);
    v.Field("CurrentWeaponSetter", CurrentWeaponSetter);
    v.Field("Animator", Animator);
    v.Operation("SetNormalRunning", &PlayerAnimationController::SetNormalRunning);
    v.Operation("SetIdle", &PlayerAnimationController::SetIdle);
    v.Operation("TriggerHit", &PlayerAnimationController::TriggerHit);
    v.Operation("StopHit", &PlayerAnimationController::StopHit);
    v.Operation("SetUpdateAnimationAutomatically",
                &PlayerAnimationController::SetUpdateAnimationAutomatically);
    v.Operation("ForceIdle", &PlayerAnimationController::ForceIdle);
  }

  void SetNormalRunning();
  void SetIdle() { SetBlendVectorsOnUpdate(0.0f, 0.0f); }
  void TriggerHit() override;
  void StopHit() override;
  void SetUpdateAnimationAutomatically(bool update) { _updateAnimations = update; }
  void SetBlendVectorsOnUpdate(float x, float z);
  // The turret's "player seated" notification: blends the walk to idle while seated.
  void ForceIdle(bool seated);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;

 private:
  void IdleAttackCheck(combat::HealthBase* enemy);
  bool HoldsMinigun() const;

  bool _isForceIdleEnabled = false;
  bool _updateAnimations = true;
  Tween _forceIdleSequence;
};

}  // namespace garrison::player
