/*
 * Picks the health a shot damages in one pass over the entity's own components.
 */
#include "combat/hit_targets.h"

namespace garrison::combat {

HealthBase* FindHitTarget(const Entity& entity) {
  HealthBase* boss = nullptr;
  for (const auto& component : entity.Components()) {
    if (component->IsDestroyPending()) continue;
    auto* health = dynamic_cast<HealthBase*>(component.get());
    if (health == nullptr) continue;
    if (health->Role() == HealthRole::Enemy) return health;
    // Only remembered, since an enemy health may still follow.
    if (health->Role() == HealthRole::Boss && boss == nullptr) boss = health;
  }
  return boss;
}

}  // namespace garrison::combat
