/*
 * Hands the button's weapon id to the selector, and lights the highlight when the weapon in hand
 * carries the same id.
 */
#include "combat/weapon_select_button.h"

#include "platform/engine.h"
#include "platform/tween.h"

namespace garrison::combat {

void WeaponSelectButton::OnEnabled() {
  if (!WeaponSelector)
    WeaponSelector = Handle<combat::WeaponSelector>(GetEngine().FindFirst<combat::WeaponSelector>());
  GetEngine().Get<Tweens>().DelayedCall(UI_UPDATE_DELAY, [this] { UpdateUI(); }).SetTarget(Id());
}

// The highlight is not touched here; UpdateUI has to run afterwards to show the new choice.
void WeaponSelectButton::UpdateChoosenWeapon() {
  combat::WeaponSelector* selector = WeaponSelector.Get();
  if (selector != nullptr && Weapon != nullptr) selector->UpdateWeapon(Weapon->ID);
}

void WeaponSelectButton::UpdateUI() {
  Entity* fx = SelectedFx.Get();
  if (fx == nullptr) return;
  const combat::WeaponSelector* selector = WeaponSelector.Get();
  const combat::Weapon* active = selector != nullptr ? selector->ActiveWeapon() : nullptr;
  // With no weapon in hand the highlight is switched off rather than left in its last state.
  fx->SetActive(active != nullptr && active->WeaponData != nullptr && Weapon != nullptr &&
                active->WeaponData->ID == Weapon->ID);
}

}  // namespace garrison::combat
