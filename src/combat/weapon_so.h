#pragma once
// One weapon kind's data, shared by the player's weapon models, soldiers and drones: its firing
// interval and range, its projectiles and their spread, its sound and its damage.

#include <string>

#include "platform/asset.h"
#include "platform/describe.h"
#include "platform/layer_mask.h"
#include "services/game_sounds.h"

namespace garrison::combat {

class WeaponSo : public Asset {
 public:
  // The weapon id of the minigun, which has a shooting animation of its own.
  static constexpr int MINIGUN_ID = 4;
  // What DamagePerSecond reads for a weapon without projectiles.
  static constexpr float NO_PROJECTILE_DPS = -999.0f;

  // Configuration -------------------------------------------------------------------------------
  int ID = 0;
  float FireRate = 1.0f;  // seconds between two shots; content refuses 0 or less
  float Range = 10.0f;    // radius of the target search
  int ProjectileCount = 1;
  float SpreadAngle = 0.0f;  // radians
  services::Sounds FireSound = services::Sounds::Wpn01Pistol;
  std::string ProjectileTemplate;
  float ProjectileSpeed = 20.0f;
  // Damage per projectile hit; refreshed from the damage upgrade by UpdateWeapon, authored for
  // weapons without one.
  int ProjectileDamage = 1;
  std::string EmptyShell;  // optional
  LayerMask HitLayers;

  void Describe(FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("FireRate", FireRate, garrison::Range::Above(0));
    v.Field("Range", Range, garrison::Range::AtLeast(0));
    v.Field("ProjectileCount", ProjectileCount, garrison::Range::AtLeast(1));
    v.Field("SpreadAngle", SpreadAngle, garrison::Range::AtLeast(0));
    v.Field("FireSound", FireSound);
    v.TemplateField("ProjectileTemplate", ProjectileTemplate);
    v.Field("ProjectileSpeed", ProjectileSpeed, garrison::Range::AtLeast(0));
    v.Field("ProjectileDamage", ProjectileDamage, garrison::Range::AtLeast(0));
    v.TemplateField("EmptyShell", EmptyShell);
    v.Field("HitLayers", HitLayers);
  }

  // Damage times projectiles per shot, per second of firing.
  float DamagePerSecond() const;
  // Refreshes ProjectileDamage from the damage upgrade and the tuned damage multiplier.
  void UpdateWeapon();
};

}  // namespace garrison::combat
