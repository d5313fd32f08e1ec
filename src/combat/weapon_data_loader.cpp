/*
 * Loads the upgrades through the engine first, then the unlock records straight from the save
 * store, skipping null slots in either list.
 */
#include "combat/weapon_data_loader.h"

#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::combat {

void WeaponDataLoader::OnFirstTick() {
  for (economy::UpgradableSo* upgrade : WeaponUpgrades) {
    if (upgrade != nullptr) upgrade->Load(GetEngine());
  }
  const SaveStore& store = GetEngine().Get<SaveStore>();
  for (economy::UnlockableSo* unlock : WeaponUnlocks) {
    if (unlock != nullptr) unlock->Load(store);
  }
}

}  // namespace garrison::combat
