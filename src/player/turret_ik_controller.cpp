/*
 * Switches the hand IK on with the turret's grips as its targets, or off with the targets cleared;
 * without an IK component nothing happens.
 */
#include "player/turret_ik_controller.h"

namespace garrison::player {

void TurretIKController::SetActive(bool flag) {
  player::IKManagement* ik = IKManagement.Get();
  if (ik == nullptr) return;
  ik->SetIkActive(flag);
  ik->RightHandIKPosition = flag ? RightIKPos : Handle<Entity>();
  ik->LeftHandIKPosition = flag ? LeftIKPos : Handle<Entity>();
}

void TurretSoldier::OnCreated() {
  if (player::IKManagement* ik = IK.Get()) ik->SetIkActive(true);
}

}  // namespace garrison::player
