#pragma once
// Which of the player's weapon models is in hand: exactly the ones whose weapon id was chosen are
// switched on. The choice is saved under LAST_ACTİVE_WEAPON and restored on the first tick. A
// choice that matches no weapon leaves no weapon in hand, which the rest of the game treats as a
// real state (no target search, nothing saved).

#include <vector>

#include "combat/weapon.h"
#include "core/game_event.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::combat {

// The save key holds a dotted capital I (U+0130) and must stay exactly so: saves already carry it.
inline constexpr const char* LAST_ACTIVE_WEAPON_SAVE_KEY = "LAST_ACT\xC4\xB0VE_WEAPON";

class WeaponSelector : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::vector<Handle<Weapon>> Weapons;  // in a fixed order
  core::GameEvent* OnWeaponChanged = nullptr;

  // For code: after every weapon change, right after OnWeaponChanged.
  CallbackList<> OnActiveWeaponChanged;

  void Describe(FieldVisitor& v) override {
    v.Field("Weapons", Weapons);
    v.Field("OnWeaponChanged", OnWeaponChanged);
    v.Operation("UpdateWeapon", &WeaponSelector::UpdateWeapon);
    v.Operation("Load", &WeaponSelector::Load);
    v.Operation("Save", &WeaponSelector::Save);
  }

  // The weapon in hand, or none.
  Weapon* ActiveWeapon() const { return _activeWeapon.Get(); }
  void UpdateWeapon(int weaponID);
  void Load();
  void Save();

  void OnFirstTick() override;

 private:
  Handle<Weapon> _activeWeapon;
  int _lastActiveWeapon = 0;
};

}  // namespace garrison::combat
