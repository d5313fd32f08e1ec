#pragma once
// A turret of a base. It fires the ammunition boxes dropped into its stack at enemies in range,
// either aimed by the seated player (who turns it by dragging) or, once a soldier is hired for it,
// by itself at the nearest living enemy. Both share one firing loop: the tuned fire interval, one
// bullet per shot, a recoil of the barrel, a muzzle flash and a sound.
//
// It reports every enable (and its first tick) and every disable through OnActivation, which the
// base's turret holder counts for the enemy spawner.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "combat/health_base.h"
#include "combat/weapon_so.h"
#include "economy/stack_area.h"
#include "platform/action_list.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/effects.h"
#include "platform/entity.h"
#include "platform/layer_mask.h"
#include "platform/tween.h"

namespace garrison::combat {

class TurretLaserController;
class TurretOperator;
class TurretRotator;

class Turret : public Component {
 public:
  // Bullets per ammunition unit while the player mans the turret.
  static constexpr float PLAYER_BULLET_COUNT_MULTIPLIER = 1.8f;
  // The shot sounds, numbered as in the game's sound list.
  static constexpr int TURRET_WITH_PLAYER_SOUND = 16;
  static constexpr int TURRET_WITH_SOLDIER_SOUND = 17;
  // How fast an automatic turret swings onto its target (share of the way per second).
  static constexpr float AUTOMATIC_TURN_SPEED = 8.0f;

  // Configuration -------------------------------------------------------------------------------
  Handle<Entity> EnemyPoint;                    // where enemies stand when they attack this turret
  Handle<Entity> CharacterFirePos;              // the seat of a manning player
  bool IsTurretAutomatic = false;               // a soldier mans it; set by HireSoldier in play
  glm::vec2 RotationClampValue{-40.0f, 40.0f};  // lowest (x) and highest (y) yaw while aimed by hand
  LayerMask EnemyLayer;
  Handle<economy::StackArea> BulletArea;  // the ammunition stack
  WeaponSo* TurretData = nullptr;         // range, bullet speed, damage and hit layers
  std::string Projectile;                 // template of the pooled bullet
  Handle<Entity> Model;                   // the part that turns
  Handle<Entity> BulletSpawnPoint;        // muzzle; also the centre of the "enemy near" test
  Handle<Entity> Barrel;                  // recoils and pulses on each shot
  Handle<Entity> BarrelParent;            // tilts up on each shot
  Handle<ParticleEffect> MuzzleFlash;
  Handle<combat::TurretRotator> TurretRotator;  // spins exactly while the turret can shoot
  Handle<Entity> NeedAmmoCanvas;                // sign shown while there is no ammunition
  Handle<Entity> TurretCam;                     // the turret's camera while the player mans it
  Handle<TurretLaserController> LaserController;
  ActionList OnStartTurret;
  ActionList OnStoppedTurret;

  // Events and state read by others -------------------------------------------------------------
  CallbackList<Turret&, bool> OnActivation;  // true when enabled and on the first tick, false when disabled
  bool IsPlayerControllingTurret = false;    // written by the seated player's controller

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  void ActivateTurret(bool flag);
  void HireSoldier();
  void ActivateTurretCam(bool flag);
  // The seated player, or none when the player leaves.
  void GetPlayerController(TurretOperator* player);
  void FreezeUnFreezeTurret(bool flag) { _freezeTurret = flag; }
  // Aims by hand: clamps into RotationClampValue and reports the limit when the angle was beyond it.
  void RotateTurret(float targetAngle, const std::function<void(float)>& onTargetRotationOutOfRange);
  // Swings the model a step towards `target`.
  void RotateTurret(const Entity& target);

  // Queries -------------------------------------------------------------------------------------
  int BulletCount() const { return _bulletCount; }
  bool IsActivated() const { return _activateTurret; }
  Entity* Target() const { return _target.Get(); }
  TurretOperator* PlayerController() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDisabled() override;

 private:
  bool EnemyNear();
  bool CanShoot();
  void Refill();
  void SearchTarget();
  void Fire();
  void SpawnBullet();
  void ShowNeedAmmoCanvas(bool show);

  float _elapsedTime = 0.0f;
  bool _activateTurret = false;
  int _bulletCount = 0;
  std::vector<Handle<HealthBase>> _enemies;
  Handle<Entity> _target;
  Tween _barrelTween;
  Tween _barrelParentTween;
  // The seated player's controller, held by handle so a player gone without getting out first
  // (a scene change) is never called.
  Handle<Component> _playerController;
  glm::vec3 _barrelLocalPosition{0.0f};
  glm::vec3 _barrelParentLocalEuler{0.0f};
  bool _freezeTurret = false;
};

}  // namespace garrison::combat
