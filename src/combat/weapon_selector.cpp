#include "combat/weapon_selector.h"

#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::combat {

void WeaponSelector::OnFirstTick() {
  Load();
  UpdateWeapon(_lastActiveWeapon);
}

void WeaponSelector::Load() {
  _lastActiveWeapon = GetEngine().Get<SaveStore>().GetInt(LAST_ACTIVE_WEAPON_SAVE_KEY, 0);
}

void WeaponSelector::Save() {
  // With no weapon in hand there is nothing to remember; the last real choice stays saved.
  const Weapon* active = ActiveWeapon();
  if (active == nullptr || active->WeaponData == nullptr) return;
  GetEngine().Get<SaveStore>().SetInt(LAST_ACTIVE_WEAPON_SAVE_KEY, active->WeaponData->ID);
}

void WeaponSelector::UpdateWeapon(int weaponID) {
  // All weapon models are switched off but the chosen one, so a choice that matches none leaves
  // the hands empty: the previous weapon is not "in hand" any more.
  Handle<Weapon> chosen;
  for (const Handle<Weapon>& handle : Weapons) {
    Weapon* weapon = handle.Get();
    if (weapon == nullptr) continue;
    const bool match = weapon->WeaponData != nullptr && weapon->WeaponData->ID == weaponID;
    weapon->GetEntity().SetActive(match);
    if (match) chosen = handle;  // with duplicates the last match wins
  }
  _activeWeapon = chosen;
  if (OnWeaponChanged != nullptr) OnWeaponChanged->Raise();
  OnActiveWeaponChanged.Invoke();
  Save();
}

}  // namespace garrison::combat
