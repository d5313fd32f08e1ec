/*
 * Turns the selector's active weapon into an animator integer; inside the base the parameter gets
 * NO_WEAPON even while a weapon is still selected.
 */
#include "player/player_animator_current_weapon_setter.h"

namespace garrison::player {

int PlayerAnimatorCurrentWeaponSetter::ActiveWeaponId() const {
  const combat::WeaponSelector* selector = WeaponSelector.Get();
  const combat::Weapon* weapon = selector != nullptr ? selector->ActiveWeapon() : nullptr;
  // A missing selector, weapon or data each ends in -1.
  return weapon != nullptr && weapon->WeaponData != nullptr ? weapon->WeaponData->ID : NO_WEAPON;
}

void PlayerAnimatorCurrentWeaponSetter::UpdateWeaponOnAnimator(bool isPlayerOutsideTheBase) {
  garrison::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  animator->SetInteger(WEAPON_PARAMETER, isPlayerOutsideTheBase ? ActiveWeaponId() : NO_WEAPON);
}

}  // namespace garrison::player
