/*
 * Keeps a record's unlock state in step with the save store: Unlock, Lock and ResetData write
 * IsUnlocked at once, while IsCooldown lives in memory alone.
 */
#include "economy/unlockable_so.h"

#include <cmath>

#include "economy/saturating.h"

namespace garrison::economy {

void UnlockableSo::Load(const SaveStore& store) {
  IsUnlocked = UnlockedByDefault;
  if (store.HasKey(SaveKey)) IsUnlocked = store.GetBool(SaveKey, UnlockedByDefault);
}

void UnlockableSo::Save(SaveStore& store) const {
  store.SetBool(SaveKey, IsUnlocked);
}

void UnlockableSo::Unlock(SaveStore& store) {
  if (IsUnlocked) {
    IsCooldown = false;
  } else {
    IsUnlocked = true;
  }
  Save(store);
}

void UnlockableSo::Lock(SaveStore& store) {
  IsCooldown = true;
  Save(store);
}

// The saved false outranks UnlockedByDefault at the next Load.
void UnlockableSo::ResetData(SaveStore& store) {
  IsUnlocked = false;
  IsCooldown = false;
  Save(store);
}

// Rounding halves to the even neighbour (the current rounding mode), as the balancing sheet does.
void UnlockableSo::MultiplyCost(float multiplier) {
  UnlockCost = SaturatingToInt(std::nearbyint(static_cast<double>(UnlockCost) * multiplier));
}

void UnlockableSo::RoundCostToNearest50() {
  // Small prices stay as they are, since 20 would round to 0. Halves go to the even multiple: 125
  // becomes 100, 175 becomes 200.
  if (UnlockCost < 100) return;
  UnlockCost = SaturatingToInt(50.0 * std::nearbyint(static_cast<double>(UnlockCost) / 50.0));
}

}  // namespace garrison::economy
