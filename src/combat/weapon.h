#pragma once
// One weapon model in the player's hands (all exist at once; only the one in hand is enabled).
// A shot spawns the weapon's projectiles along the player's facing with an accumulating random
// spread, flashes the muzzle, plays the weapon's sound and ejects a shell.

#include "combat/weapon_so.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/effects.h"
#include "platform/entity.h"
#include "platform/tween.h"

namespace garrison::combat {

class Weapon : public Component {
 public:
  // A target closer than this to the muzzle (heights ignored) is hit without flight.
  static constexpr float POINT_BLANK_DISTANCE = 0.75f;

  // Configuration -------------------------------------------------------------------------------
  ActionList FireEvent;  // after each shot's projectiles were spawned
  WeaponSo* WeaponData = nullptr;
  Handle<Entity> PlayerParent;  // its forward axis is the shooting direction
  Handle<Entity> BulletSpawnPoint;
  Handle<Entity> ShellSpawnPoint;
  Handle<ParticleEffect> MuzzleFlash;

  void Describe(FieldVisitor& v) override {
    v.Field("FireEvent", FireEvent);
    v.Field("WeaponData", WeaponData);
    v.Field("PlayerParent", PlayerParent);
    v.Field("BulletSpawnPoint", BulletSpawnPoint);
    v.Field("ShellSpawnPoint", ShellSpawnPoint);
    v.Field("MuzzleFlash", MuzzleFlash);
    v.Operation("DoPunchWeapon", &Weapon::DoPunchWeapon);
  }

  WeaponSo* GetWeaponData() const { return WeaponData; }
  void Fire(Entity& target);
  void DoPunchWeapon();

  void OnEnabled() override;
  void OnDisabled() override;

  Tween PunchTween;

 private:
  void SpawnProjectile(glm::vec3 direction, Entity& target);
  void SubscribeUpgrade(bool subscribe);

  bool _isSubbed = false;
};

}  // namespace garrison::combat
