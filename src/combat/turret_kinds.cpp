/*
 * Ties each turret component type to the string name it is registered under. Types from the player
 * namespace are registered here too, so this unit includes player headers, whereas the turret
 * itself knows its player only through TurretOperator.
 */
#include "combat/turret_kinds.h"

#include "combat/base_turret_holder.h"
#include "combat/turret.h"
#include "combat/turret_laser_controller.h"
#include "combat/turret_rotator.h"
#include "player/player_turret_controller.h"
#include "player/turret_ik_controller.h"

namespace garrison::combat {

void RegisterTurretKinds(core::KindRegistry& kinds) {
  kinds.AddComponent<Turret>("Turret");
  kinds.AddComponent<BaseTurretHolder>("BaseTurretHolder");
  kinds.AddComponent<TurretLaserController>("TurretLaserController");
  kinds.AddComponent<TurretRotator>("TurretRotator");
  kinds.AddComponent<player::TurretSoldier>("TurretSoldier");
  kinds.AddComponent<player::PlayerTurretController>("PlayerTurretController");
  kinds.AddComponent<player::TurretIKController>("TurretIKController");
}

}  // namespace garrison::combat
