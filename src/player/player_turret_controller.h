#pragma once
// The player at a turret. Walking into a turret no soldier mans sits the character down on its
// seat: walking and turning stop, the turret's camera takes over and the turret starts firing.
// A sideways drag anywhere on the screen aims it; a long enough downward drag gets the player up
// again. While seated the body is kinematic, so the physics leaves the character on the seat.

#include "combat/turret.h"
#include "combat/turret_operator.h"
#include "core/game_event.h"
#include "platform/callback_list.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "player/camera_shake.h"
#include "player/player_animation_controller.h"
#include "player/player_movement.h"
#include "player/player_rotate_controller.h"
#include "player/turret_ik_controller.h"
#include "player/turret_swerve_controller.h"

namespace garrison::player {

class PlayerTurretController : public TurretSwerveController, public combat::TurretOperator {
 public:
  // Seconds of the move onto the seat.
  static constexpr float SIT_DOWN_DURATION = 0.2f;

  // Configuration -------------------------------------------------------------------------------
  Handle<PlayerMovement> Movement;
  Handle<PlayerRotateController> RotateController;  // its entity is the character model
  Handle<player::PlayerAnimationController> PlayerAnimationController;
  Handle<player::TurretIKController> TurretIKController;
  core::GameEvent* PlayerStartContTurret = nullptr;  // the player starts to sit down
  Handle<Entity> NeedAmmo;                           // hint while the seated player's turret is dry
  core::GameEvent* PlayerStopContTurret = nullptr;   // the player has left the turret
  CameraShakeSource* TurretHitShake = nullptr;       // shaken on each shot the player fires

  // Events --------------------------------------------------------------------------------------
  // True once seated and in control, false on leaving; the animation blends to idle meanwhile.
  CallbackList<bool> OnTurretControllerActive;

  void Describe(FieldVisitor& v) override;

  // The turret manned now, also while sitting down; none while walking.
  combat::Turret* CurrentTurret() const { return _currentTurret.Get(); }
  bool IsSeated() const { return _turretControllerActive; }

  // combat::TurretOperator
  void ActivateNeedAmmo(bool flag) override;
  void OnTurretFired() override;
  void LeaveTurret() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void SitDown(combat::Turret& turret);
  void Seated();
  void GetOut();
  Entity& CharacterModel() const;

  Handle<combat::Turret> _currentTurret;
  bool _turretControllerActive = false;
  bool _isControllerTurret = false;
  // Where the player stood in the hierarchy and whether its body was kinematic before sitting.
  Handle<Entity> _formerParent;
  bool _wasKinematic = false;
};

}  // namespace garrison::player
