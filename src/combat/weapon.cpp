/*
 * Turns one call of Fire into a full shot: the projectiles first, then the fire event, flash,
 * sound and empty shell. The weapon keeps no fire interval of its own, so the caller decides when
 * to shoot. Missing spawn points fall back to the weapon's own entity.
 */
#include "combat/weapon.h"

#include "combat/hit_controller.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace garrison::combat {

void Weapon::OnEnabled() {
  // Refreshes the shared data whenever the weapon comes into hand, before any shot reads it.
  if (WeaponData != nullptr) WeaponData->UpdateWeapon();
  SubscribeUpgrade(true);
}

void Weapon::OnDisabled() {
  SubscribeUpgrade(false);
}

void Weapon::SubscribeUpgrade(bool subscribe) {
  _isSubbed = subscribe && WeaponData != nullptr;
}

void Weapon::Fire(Entity& target) {
  if (WeaponData == nullptr) return;
  Random& random = GetEngine().Get<Random>();
  const Entity* parent = PlayerParent.Get();
  glm::vec3 direction = (parent != nullptr ? *parent : GetEntity()).Forward();
  for (int i = 0; i < WeaponData->ProjectileCount; ++i) {
    const float angle = random.Range(0.0f, WeaponData->SpreadAngle);
    // Each projectile turns on from the previous one's direction, not from the player's facing, so
    // later ones can stray further. Even the first may deviate, by an angle between 0 and
    // SpreadAngle.
    direction = RotateTowards(direction, random.OnUnitSphere(), angle, 0.0f);
    SpawnProjectile(direction, target);
  }
  FireEvent.Invoke();
  if (ParticleEffect* flash = MuzzleFlash.Get()) flash->Play();
  GetEngine().Get<AudioManager>().PlaySound(WeaponData->FireSound);
  if (!WeaponData->EmptyShell.empty()) {
    const Entity* point = ShellSpawnPoint.Get();
    if (point == nullptr) point = &GetEntity();
    GetEngine().Get<Pool>().Spawn(WeaponData->EmptyShell, point->Position(), point->Rotation());
  }
}

void Weapon::SpawnProjectile(glm::vec3 direction, Entity& target) {
  if (WeaponData->ProjectileTemplate.empty()) return;
  const Entity* muzzle = BulletSpawnPoint.Get();
  if (muzzle == nullptr) muzzle = &GetEntity();
  Entity* projectile = GetEngine().Get<Pool>().Spawn(WeaponData->ProjectileTemplate, muzzle->Position(),
                                                     LookRotation(direction));
  if (projectile == nullptr) return;
  HitController* hit = projectile->GetComponent<HitController>();
  if (hit == nullptr) return;
  // The data has to be in place before HitTo below can strike with it.
  hit->SetData(WeaponData);
  // Heights are flattened out: a muzzle at (0, 1.5, 0) and a target at (0.6, 0, 0) are 0.6 apart,
  // so the target is hit at once.
  if (glm::length(FlatY(muzzle->Position() - target.Position())) <= POINT_BLANK_DISTANCE) hit->HitTo(target);
}

void Weapon::DoPunchWeapon() {
  // A punch cut off midway leaves the scale changed, so it is reset to 1 before the next starts;
  // otherwise quick repeats could build up.
  PunchTween.Kill();
  GetEntity().SetLocalScale(glm::vec3(1.0f));
  PunchTween = GetEngine().Get<Tweens>().PunchScale(GetEntity(), glm::vec3(0.1f), 0.05f, 10, 1.0f);
}

}  // namespace garrison::combat
