/*
 * Seats the player at a manual turret it touches and hands over the aiming. The touch runs
 * SitDown, which stops walking and turning and moves the body onto the seat; Seated then takes
 * control, and OnTick steers until StopSwerveAction() or a LeaveTurret call leads to GetOut, which
 * undoes the seating. _isControllerTurret holds from the touch to the exit,
 * _turretControllerActive only from the end of the move.
 */
#include "player/player_turret_controller.h"

#include "platform/engine.h"
#include "platform/tween.h"

namespace garrison::player {

void PlayerTurretController::Describe(FieldVisitor& v) {
  DescribeSwerve(v);
  v.Field("Movement", Movement);
  v.Field("RotateController", RotateController);
  v.Field("PlayerAnimationController", PlayerAnimationController);
  v.Field("TurretIKController", TurretIKController);
  v.Field("PlayerStartContTurret", PlayerStartContTurret);
  v.Field("NeedAmmo", NeedAmmo);
  v.Field("PlayerStopContTurret", PlayerStopContTurret);
  v.Field("TurretHitShake", TurretHitShake);
  v.Operation("ActivateNeedAmmo", &PlayerTurretController::ActivateNeedAmmo);
  // A player who falls at the turret gets up from it first (wired to the death).
  v.Operation("LeaveTurret", &PlayerTurretController::LeaveTurret);
}

void PlayerTurretController::OnEnabled() {
  // The event fires with true in Seated and with false in GetOut, so the forced idle covers the
  // time in the seat, not the move onto it.
  if (player::PlayerAnimationController* animation = PlayerAnimationController.Get())
    OnTurretControllerActive.Subscribe(animation, &player::PlayerAnimationController::ForceIdle);
}

void PlayerTurretController::OnDisabled() {
  if (player::PlayerAnimationController* animation = PlayerAnimationController.Get())
    OnTurretControllerActive.Unsubscribe(animation, &player::PlayerAnimationController::ForceIdle);
}

Entity& PlayerTurretController::CharacterModel() const {
  // The model that turns may be a separate entity from the one that moves; without a rotate
  // controller both are this entity.
  const PlayerRotateController* rotate = RotateController.Get();
  return rotate != nullptr ? rotate->GetEntity() : GetEntity();
}

void PlayerTurretController::ActivateNeedAmmo(bool flag) {
  Entity* hint = NeedAmmo.Get();
  if (hint == nullptr) return;
  if (!flag) {
    hint->SetActive(false);
  } else if (!hint->ActiveSelf()) {
    hint->SetActive(true);
  }
}

void PlayerTurretController::OnTurretFired() {
  if (TurretHitShake != nullptr) TurretHitShake->Shake();
}

void PlayerTurretController::LeaveTurret() {
  // Without this check a call away from any turret would still reparent the player and raise
  // PlayerStopContTurret.
  if (_isControllerTurret) GetOut();
}

void PlayerTurretController::OnTriggerEnter(Collider& other) {
  // Already set during the move onto a seat, so touching a second turret cannot replace
  // _currentTurret halfway.
  if (_isControllerTurret) return;
  combat::Turret* turret = other.GetEntity().GetComponent<combat::Turret>();
  if (turret == nullptr || turret->IsTurretAutomatic) return;
  _currentTurret = Handle<combat::Turret>(turret);
  SitDown(*turret);
}

void PlayerTurretController::SitDown(combat::Turret& turret) {
  if (PlayerMovement* movement = Movement.Get()) movement->SetMovementActive(false);
  if (PlayerRotateController* rotate = RotateController.Get()) rotate->SetRotationActive(false);
  // Zeroes the walk blend at once, since ForceIdle follows only when the move has ended.
  if (player::PlayerAnimationController* animation = PlayerAnimationController.Get()) animation->SetIdle();
  if (player::TurretIKController* ik = TurretIKController.Get()) ik->SetActive(true);
  _turretControllerActive = false;
  _isControllerTurret = true;
  if (PlayerStartContTurret != nullptr) PlayerStartContTurret->Raise();
  turret.ActivateTurretCam(true);

  Entity& player = GetEntity();
  _formerParent = player.Parent() != nullptr ? player.Parent()->GetHandle() : Handle<Entity>();
  // The simulation owns a dynamic body's pose: left dynamic, the character would slide off the
  // seat (or be pushed out of the turret's own volumes) as soon as the move onto it ends.
  if (RigidBody* body = player.GetComponent<RigidBody>()) {
    // Remembered so that GetOut restores the former state: a body that was kinematic before stays
    // kinematic afterwards.
    _wasKinematic = body->IsKinematic();
    body->SetKinematic(true);
  }
  // Keeping the world pose avoids a jump when the parent changes; the move to local zero below
  // then carries the player onto the seat.
  if (Entity* seat = turret.CharacterFirePos.Get()) player.SetParent(seat, /*keep_world=*/true);

  Tweens& tweens = GetEngine().Get<Tweens>();
  tweens.RotateLocal(CharacterModel(), glm::vec3(0.0f), SIT_DOWN_DURATION);
  tweens.MoveLocal(player, glm::vec3(0.0f), SIT_DOWN_DURATION)
      .OnComplete([this, handle = Handle<Component>(this)] {
        // The handle is checked before the captured pointer is used, because the controller may be
        // gone when the move ends.
        if (handle.Get() != nullptr) Seated();
      });
}

void PlayerTurretController::Seated() {
  combat::Turret* turret = _currentTurret.Get();
  // The turret went away (or a soldier was hired) during the move: nothing to take control of.
  if (turret == nullptr || !_isControllerTurret) return;
  _turretControllerActive = true;
  OnTurretControllerActive.Invoke(true);
  turret->ActivateTurret(true);
  // Passes this controller to the turret, whatever the name suggests; GetOut passes null to
  // withdraw it.
  turret->GetPlayerController(this);
  turret->IsPlayerControllingTurret = true;
  AnchorAtPointer();
  _canControl = true;
  IsHolding = true;
  GetEntity().SetLocalEulerAngles(glm::vec3(0.0f));
  CharacterModel().SetLocalEulerAngles(glm::vec3(0.0f));
}

void PlayerTurretController::OnTick() {
  if (_canControl) TouchControl();
  combat::Turret* turret = _currentTurret.Get();
  if (!_turretControllerActive || !IsHolding || turret == nullptr) return;
  turret->RotateTurret(SmoothedYaw(), [this](float limit) {
    // Turning back from beyond a limit answers at once instead of first unwinding the overshoot.
    _lastHorizontalTouchDistance = limit;
    // The limit becomes the stored distance and the pointer's present place the new anchor, so
    // further dragging counts from the limit.
    AnchorAtPointer();
  });
  if (StopSwerveAction()) GetOut();
}

void PlayerTurretController::GetOut() {
  ActivateNeedAmmo(false);
  EndDrag();
  _canControl = false;
  IsHolding = false;

  // The turret may be gone by now, so only the calls on it are skipped; the player still gets up
  // and regains walking and turning.
  combat::Turret* turret = _currentTurret.Get();
  if (turret != nullptr) {
    turret->GetPlayerController(nullptr);
    turret->IsPlayerControllingTurret = false;
  }
  if (PlayerMovement* movement = Movement.Get()) movement->SetMovementActive(true);
  if (PlayerRotateController* rotate = RotateController.Get()) rotate->SetRotationActive(true);
  if (player::TurretIKController* ik = TurretIKController.Get()) ik->SetActive(false);
  if (turret != nullptr) turret->ActivateTurret(false);

  Entity& player = GetEntity();
  // A player got up before the move onto the seat ended must not be pulled back onto it.
  GetEngine().Get<Tweens>().Kill(player);
  // The player stays where the seat was and returns to its former parent; clearing the local
  // angles then lines it up with that parent.
  player.SetParent(_formerParent.Get(), /*keep_world=*/true);
  player.SetLocalEulerAngles(glm::vec3(0.0f));
  if (RigidBody* body = player.GetComponent<RigidBody>()) body->SetKinematic(_wasKinematic);

  _turretControllerActive = false;
  if (PlayerStopContTurret != nullptr) PlayerStopContTurret->Raise();
  if (turret != nullptr) turret->ActivateTurretCam(false);
  OnTurretControllerActive.Invoke(false);
  _currentTurret = {};
  // Cleared last, so a turret touched while getting up is ignored; from here on a new touch can
  // seat the player again.
  _isControllerTurret = false;
}

}  // namespace garrison::player
