/*
 * Turns upgradable stats into whole-number stack capacities, saturating instead of overflowing,
 * and gives 0 capacity while a stat that is needed has not been set.
 */
#include "economy/stack_capacity_provider.h"

#include "economy/saturating.h"

namespace garrison::economy {

int CapacityProviderUpgradeData::GetStackCapacity() const {
  return UpgradeData ? SaturatingToInt(UpgradeData->CurrentValue()) : 0;
}

int CapacityProviderMoneyStack::GetStackCapacity() const {
  if (BulletCarryCapacityData == nullptr || MoneyCarryCapacityData == nullptr) return 0;
  return SaturatingToInt(MoneyCarryCapacityData->GetValueOnLevel(BulletCarryCapacityData->Level()));
}

}  // namespace garrison::economy
