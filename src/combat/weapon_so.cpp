#include "combat/weapon_so.h"

namespace garrison::combat {

float WeaponSo::DamagePerSecond() const {
  if (ProjectileTemplate.empty()) return NO_PROJECTILE_DPS;
  // Content refuses a rate of 0 or less; a weapon made in code with one gets no figure rather
  // than an infinite one.
  if (!(FireRate > 0.0f)) return 0.0f;
  return static_cast<float>(ProjectileDamage * ProjectileCount) / FireRate;
}

void WeaponSo::UpdateWeapon() {}

}  // namespace garrison::combat
