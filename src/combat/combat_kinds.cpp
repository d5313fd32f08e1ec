/*
 * Ties the names of the combat types to their classes and declares the subsystem's save key, all
 * in one call on the registry the caller passes in.
 */
#include "combat/combat_kinds.h"

#include "combat/dps_text.h"
#include "combat/explosive_hit_controller.h"
#include "combat/projectile_hit_controller.h"
#include "combat/projectile_movement_core.h"
#include "combat/projectile_shell.h"
#include "combat/weapon.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_select_button.h"
#include "combat/weapon_selector.h"
#include "combat/weapon_so.h"

namespace garrison::combat {

void RegisterCombatKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<WeaponSo>("weapon");

  // The string is independent of the class name, so renaming a class in code leaves its registered
  // name unchanged.
  kinds.AddComponent<Weapon>("Weapon");
  kinds.AddComponent<WeaponAttack>("WeaponAttack");
  kinds.AddComponent<WeaponSelector>("WeaponSelector");
  kinds.AddComponent<WeaponSelectButton>("WeaponSelectButton");
  kinds.AddComponent<DPSText>("DPSText");
  kinds.AddComponent<ProjectileHitController>("ProjectileHitController");
  kinds.AddComponent<ExplosiveHitController>("ExplosiveHitController");
  kinds.AddComponent<PrjMoveBhvDirectional>("PrjMoveBhvDirectional");
  kinds.AddComponent<PrjMoveBhvRigidbody>("PrjMoveBhvRigidbody");
  kinds.AddComponent<ProjectileShell>("ProjectileShell");

  // The key comes from a shared constant and is declared with an integer value.
  kinds.AddSaveKey(LAST_ACTIVE_WEAPON_SAVE_KEY, core::SaveValueType::Int,
                   "the weapon id in the player's hands");
}

}  // namespace garrison::combat
