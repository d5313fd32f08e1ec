#include "combat/weapon_attack.h"

#include <span>

#include "combat/hit_targets.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::combat {

Handle<HealthBase> WeaponAttack::_currentEnemy;
CallbackList<HealthBase*> WeaponAttack::OnChangeCurrentEnemy;

namespace {

bool IsSet(const core::BoolRef* flag) {
  return flag != nullptr && flag->Value();
}

}  // namespace

Weapon* WeaponAttack::ActiveWeapon() const {
  const combat::WeaponSelector* selector = WeaponSelector.Get();
  Weapon* weapon = selector != nullptr ? selector->ActiveWeapon() : nullptr;
  return weapon != nullptr && weapon->WeaponData != nullptr ? weapon : nullptr;
}

void WeaponAttack::SetFireRate() {
  const Weapon* weapon = ActiveWeapon();
  if (weapon == nullptr) return;
  _fireRate = weapon->WeaponData->FireRate;
  _tempFireRate = _fireRate;
}

void WeaponAttack::OnEnabled() {
  _currentEnemy = {};
  // The interval follows the weapon in hand from code, so a weapon never fires every frame
  // because content forgot to set it after a change.
  if (combat::WeaponSelector* selector = WeaponSelector.Get())
    selector->OnActiveWeaponChanged.Subscribe(this, &WeaponAttack::SetFireRate);
}

void WeaponAttack::OnDisabled() {
  _currentEnemy = {};
  if (combat::WeaponSelector* selector = WeaponSelector.Get())
    selector->OnActiveWeaponChanged.Unsubscribe(this, &WeaponAttack::SetFireRate);
}

void WeaponAttack::OnFirstTick() {
  SetFireRate();
}

void WeaponAttack::OnTick() {
  if (!_activity || !IsSet(IsPlayerOutsideTheBase) || !IsSet(IsPlayerAlive)) {
    _currentEnemy = {};
    return;
  }
  Weapon* weapon = ActiveWeapon();
  if (weapon == nullptr) {
    // No weapon in hand: nothing to aim with, so nothing is searched and nobody is targeted.
    _currentEnemy = {};
    return;
  }

  HealthBase* nearest = FindNearestEnemy(weapon->WeaponData->Range);
  _currentEnemy = Handle<HealthBase>(nearest);
  OnChangeCurrentEnemy.Invoke(nearest);

  if (_tempFireRate > 0.0f) {
    _tempFireRate -= GetEngine().DeltaTime();
    return;
  }
  _tempFireRate = _fireRate;
  Attack(*weapon);
}

void WeaponAttack::Attack(Weapon& weapon) {
  HealthBase* enemy = CurrentEnemy();
  if (enemy == nullptr) {
    if (ShooterAnimation* animation = AnimationController.Get()) animation->StopHit();
    return;
  }
  weapon.Fire(enemy->GetEntity());
  if (ShooterAnimation* animation = AnimationController.Get()) animation->TriggerHit();
}

HealthBase* WeaponAttack::FindNearestEnemy(float range) {
  Physics& physics = GetEngine().Get<Physics>();
  const glm::vec3 own = GetEntity().Position();
  int count = physics.OverlapSphere(own, range, std::span<Collider*>(_found), EnemyLayer);
  while (count == static_cast<int>(_found.size())) {
    // A full buffer may have left colliders out: look again with room for all of them.
    _found.resize(_found.size() * 2);
    count = physics.OverlapSphere(own, range, std::span<Collider*>(_found), EnemyLayer);
  }

  HealthBase* best = nullptr;
  float best_distance = 0.0f;
  for (int i = 0; i < count; ++i) {
    HealthBase* candidate = FindHitTarget(_found[static_cast<std::size_t>(i)]->GetEntity());
    // A corpse in its death movement would soak up every shot while a living enemy walks on.
    if (candidate == nullptr || !candidate->IsAlive()) continue;
    const float distance = glm::distance(own, candidate->GetEntity().Position());
    if (best == nullptr || distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace garrison::combat
