#pragma once
// The player's weapon aims itself: while the player is outside the base and alive, every frame it
// takes the nearest living enemy (or boss) in the weapon's range as the current enemy, and fires
// at it whenever the weapon's interval has run down.
//
// The current enemy is shared by the whole game (the character turns to it, the animation plays
// the attack) and outlives scene loads, so it is held only as a weak handle and cleared whenever
// the weapon stops aiming.

#include <vector>

#include "combat/health_base.h"
#include "combat/shooter_animation.h"
#include "combat/weapon_selector.h"
#include "core/ref_value.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/layer_mask.h"

namespace garrison {
class Collider;
}

namespace garrison::combat {

class WeaponAttack : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::BoolRef* IsPlayerOutsideTheBase = nullptr;
  core::BoolRef* IsPlayerAlive = nullptr;
  Handle<combat::WeaponSelector> WeaponSelector;
  LayerMask EnemyLayer;
  Handle<ShooterAnimation> AnimationController;

  void Describe(FieldVisitor& v) override {
    v.Field("IsPlayerOutsideTheBase", IsPlayerOutsideTheBase);
    v.Field("IsPlayerAlive", IsPlayerAlive);
    v.Field("WeaponSelector", WeaponSelector);
    v.Field("EnemyLayer", EnemyLayer);
    v.Field("AnimationController", AnimationController);
    v.Operation("SetFireRate", &WeaponAttack::SetFireRate);
    v.Operation("ResetFireRate", &WeaponAttack::ResetFireRate);
    v.Operation("SetActivity", &WeaponAttack::SetActivity);
  }

  // The target of the player's weapon, or none.
  static HealthBase* CurrentEnemy() { return _currentEnemy.Get(); }
  // Raised with the target (or none) in every frame in which a target search runs.
  static CallbackList<HealthBase*> OnChangeCurrentEnemy;

  void SetFireRate();
  void ResetFireRate() { _tempFireRate = _fireRate; }
  void SetActivity(bool active) { _activity = active; }
  float FireRate() const { return _fireRate; }

  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDisabled() override;

 private:
  Weapon* ActiveWeapon() const;
  HealthBase* FindNearestEnemy(float range);
  void Attack(Weapon& weapon);

  static Handle<HealthBase> _currentEnemy;

  float _fireRate = 0.0f;
  float _tempFireRate = 0.0f;
  bool _activity = true;
  // Reused by every search, grown when a search fills it, so a warm weapon allocates nothing.
  std::vector<Collider*> _found = std::vector<Collider*>(64);
};

}  // namespace garrison::combat
