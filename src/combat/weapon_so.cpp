#include "combat/weapon_so.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/remote_manager.h"

namespace garrison::combat {

float WeaponSo::DamagePerSecond() const {
  if (ProjectileTemplate.empty()) return NO_PROJECTILE_DPS;
  // Content refuses a rate of 0 or less; a weapon made in code with one gets no figure rather
  // than an infinite one.
  if (!(FireRate > 0.0f)) return 0.0f;
  return static_cast<float>(ProjectileDamage * ProjectileCount) / FireRate;
}

void WeaponSo::UpdateWeapon() {
  if (WeaponUpgradable == nullptr) return;
  const double damage =
      WeaponUpgradable->CurrentValue() * static_cast<double>(core::RemoteManager::PlayerDamageMultiplier());
  // Truncated towards zero (12.9 deals 12). A curve or a tuned multiplier gone wild must not wrap
  // the damage round: it stops at the ends of the int range, and a NaN deals nothing.
  constexpr double LOWEST = std::numeric_limits<int>::min();
  constexpr double HIGHEST = std::numeric_limits<int>::max();
  if (std::isnan(damage)) {
    ProjectileDamage = 0;
  } else {
    ProjectileDamage = static_cast<int>(std::trunc(std::clamp(damage, LOWEST, HIGHEST)));
  }
}

}  // namespace garrison::combat
