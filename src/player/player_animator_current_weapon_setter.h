#pragma once
// Tells the animator which weapon the arms hold: the weapon id outside the base, none inside.

#include "combat/weapon_selector.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

class PlayerAnimatorCurrentWeaponSetter : public Component {
 public:
  static constexpr int NO_WEAPON = -1;
  static constexpr const char* WEAPON_PARAMETER = "Weapon";

  Handle<combat::WeaponSelector> WeaponSelector;
  Handle<garrison::Animator> Animator;

  void Describe(FieldVisitor& v) override {
    v.Field("WeaponSelector", WeaponSelector);
    v.Field("Animator", Animator);
    v.Operation("UpdateWeaponOnAnimator", &PlayerAnimatorCurrentWeaponSetter::UpdateWeaponOnAnimator);
  }

  // The id of the weapon in hand, NO_WEAPON when the hands are empty.
  int ActiveWeaponId() const;
  void UpdateWeaponOnAnimator(bool isPlayerOutsideTheBase);
};

}  // namespace garrison::player
