#pragma once
// A selection button of the weapon panel: chooses its weapon, and shows its highlight while that
// weapon is in hand.

#include "combat/weapon_selector.h"
#include "combat/weapon_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"

namespace garrison::combat {

class WeaponSelectButton : public Component {
 public:
  // Time the button waits before it reads the selector, so that the selector has chosen first.
  static constexpr float UI_UPDATE_DELAY = 0.001f;

  Handle<combat::WeaponSelector> WeaponSelector;  // found in the scene when not set
  WeaponSo* Weapon = nullptr;
  Handle<Entity> SelectedFx;

  void Describe(FieldVisitor& v) override {
    v.Field("WeaponSelector", WeaponSelector);
    v.Field("Weapon", Weapon);
    v.Field("SelectedFx", SelectedFx);
    v.Operation("UpdateChoosenWeapon", &WeaponSelectButton::UpdateChoosenWeapon);
    v.Operation("UpdateUI", &WeaponSelectButton::UpdateUI);
  }

  void UpdateChoosenWeapon();
  void UpdateUI();

  void OnEnabled() override;
};

}  // namespace garrison::combat
