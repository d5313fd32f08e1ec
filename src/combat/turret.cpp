/*
 * Runs a turret's firing loop. Each tick first asks whether an enemy is near, then whether the
 * turret can shoot, which may take a box from the stack and, for an automatic turret, picks the
 * target; only then does it aim, advance the shot timer and fire. Manned and automatic turrets
 * share this path and differ in aiming, bullets per box, sound and the calls made to the seated
 * player. Optional parts are reached through handles that are checked at each use, so a turret
 * without a barrel, sign or camera still works.
 */
#include "combat/turret.h"

#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>

#include "combat/hit_controller.h"
#include "combat/turret_laser_controller.h"
#include "combat/turret_operator.h"
#include "combat/turret_rotator.h"
#include "core/remote_manager.h"
#include "economy/resource_object.h"
#include "economy/resource_so.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/pool.h"

namespace garrison::combat {

void Turret::Describe(FieldVisitor& v) {
  v.Field("EnemyPoint", EnemyPoint);
  v.Field("CharacterFirePos", CharacterFirePos);
  v.Field("IsTurretAutomatic", IsTurretAutomatic);
  v.Field("RotationClampValue", RotationClampValue);
  v.Field("EnemyLayer", EnemyLayer);
  v.Field("BulletArea", BulletArea);
  v.Field("TurretData", TurretData);
  v.TemplateField("Projectile", Projectile);
  v.Field("Model", Model);
  v.Field("BulletSpawnPoint", BulletSpawnPoint);
  v.Field("Barrel", Barrel);
  v.Field("BarrelParent", BarrelParent);
  v.Field("MuzzleFlash", MuzzleFlash);
  v.Field("TurretRotator", TurretRotator);
  v.Field("NeedAmmoCanvas", NeedAmmoCanvas);
  v.Field("TurretCam", TurretCam);
  v.Field("LaserController", LaserController);
  v.Field("OnStartTurret", OnStartTurret);
  v.Field("OnStoppedTurret", OnStoppedTurret);
  v.Operation("ActivateTurret", &Turret::ActivateTurret);
  v.Operation("HireSoldier", &Turret::HireSoldier);
  v.Operation("ActivateTurretCam", &Turret::ActivateTurretCam);
  v.Operation("FreezeUnFreezeTurret", &Turret::FreezeUnFreezeTurret);
}

void Turret::OnCreated() {
  _bulletCount = 0;
}

void Turret::OnEnabled() {
  // The bullets carry the data's damage; without this refresh an upgraded turret would keep
  // firing with whatever the data held when the game started.
  if (TurretData != nullptr) TurretData->UpdateWeapon();
  OnActivation.Invoke(*this, true);
}

void Turret::OnFirstTick() {
  // The rest pose is stored once, before the recoil moves anything, because each recoil ends by
  // returning to these values rather than to wherever the part happens to be.
  if (const Entity* barrel = Barrel.Get()) _barrelLocalPosition = barrel->LocalPosition();
  if (const Entity* parent = BarrelParent.Get()) _barrelParentLocalEuler = parent->LocalEulerAngles();
  // The enable has already reported true, so a listener that counts turrets gets the same turret
  // twice and has to ignore the repeat.
  OnActivation.Invoke(*this, true);
}

void Turret::OnDisabled() {
  OnActivation.Invoke(*this, false);
}

// Invokes the start or stop actions on every call, even when the flag does not change. The laser
// is an aid for aiming by hand, so an automatic turret leaves it untouched.
void Turret::ActivateTurret(bool flag) {
  _activateTurret = flag;
  (flag ? OnStartTurret : OnStoppedTurret).Invoke();
  if (!IsTurretAutomatic) {
    if (TurretLaserController* laser = LaserController.Get()) laser->SetLaserActivity(flag);
  }
}

void Turret::HireSoldier() {
  // The soldier takes the seat: a seated player gets up first, or the player would be left sitting
  // at a turret that no longer answers the drag and that the player could never leave.
  if (TurretOperator* player = PlayerController()) player->LeaveTurret();
  // Must be set before ActivateTurret, which would otherwise switch the laser on for a turret
  // nobody aims by hand.
  IsTurretAutomatic = true;
  ActivateTurret(true);
}

void Turret::ActivateTurretCam(bool flag) {
  if (Entity* cam = TurretCam.Get()) cam->SetActive(flag);
}

void Turret::GetPlayerController(TurretOperator* player) {
  // TurretOperator is not itself a Component, so the cast goes across to the object's Component
  // side to get something a handle can hold. A null player, or an operator that is no Component,
  // gives null and so clears the seat.
  _playerController = Handle<Component>(dynamic_cast<Component*>(player));
}

TurretOperator* Turret::PlayerController() const {
  // Casts back from Component to the operator interface. The result is null when the seat is empty
  // or the player is gone, so callers check it each time.
  return dynamic_cast<TurretOperator*>(_playerController.Get());
}

void Turret::OnTick() {
  // Returning here leaves the shot timer where it stands: it neither runs nor resets while the
  // turret is frozen, inactive or without an enemy near.
  if (_freezeTurret || !_activateTurret || !EnemyNear()) return;
  // Asked once per frame: a refill happens only while empty, so asking again in the same frame
  // would answer the same.
  const bool can_shoot = CanShoot();
  if (IsTurretAutomatic && can_shoot) {
    if (const Entity* target = _target.Get()) RotateTurret(*target);
  }
  if (combat::TurretRotator* rotator = TurretRotator.Get()) rotator->SetEnabled(can_shoot);
  _elapsedTime += GetEngine().DeltaTime();
  // The timer restarts at zero even when no shot was possible, and time beyond the interval is
  // dropped. With an interval of 0.2, reaching 0.21 fires once and starts again from 0, so a slow
  // frame never fires several bullets.
  if (_elapsedTime >= core::RemoteManager::TurretFireRate()) {
    if (can_shoot) Fire();
    _elapsedTime = 0.0f;
  }
}

// A cheap test that runs before ammunition is touched, so no box is used up while nothing is in
// range. One result slot is enough because only "any or none" matters; role and health are not
// looked at here, but in SearchTarget.
bool Turret::EnemyNear() {
  if (TurretData == nullptr) return false;
  const Entity* muzzle = BulletSpawnPoint.Get();
  if (muzzle == nullptr) muzzle = &GetEntity();
  std::array<Collider*, 1> any{};
  return GetEngine().Get<Physics>().OverlapSphere(muzzle->Position(), TurretData->Range, any, EnemyLayer) > 0;
}

// More than a query: it may consume a box, show the sign and replace the target. A manned turret
// needs only bullets, since the player aims; an automatic one also needs a living enemy.
bool Turret::CanShoot() {
  if (_bulletCount <= 0) Refill();
  // Tested again because the refill may have found no box, or one worth nothing.
  if (_bulletCount <= 0) {
    ShowNeedAmmoCanvas(true);
    if (IsPlayerControllingTurret) {
      if (TurretOperator* player = PlayerController()) player->ActivateNeedAmmo(true);
    }
    return false;
  }
  if (!IsTurretAutomatic) return true;
  SearchTarget();
  return _target.Get() != nullptr;
}

// Takes at most one box, and CanShoot calls it only at zero bullets, so boxes stay in the stack
// until needed. Whoever mans the turret at this moment decides the bullet count for the whole box.
void Turret::Refill() {
  economy::StackArea* stack = BulletArea.Get();
  if (stack == nullptr || stack->CountInStack() <= 0) return;
  economy::ResourceObject* box = stack->GetFromStack();
  if (box == nullptr) return;
  ShowNeedAmmoCanvas(false);
  if (IsPlayerControllingTurret) {
    if (TurretOperator* player = PlayerController()) player->ActivateNeedAmmo(false);
  }
  // A box without data counts as 0: it is still used up, and CanShoot then reports the turret as
  // empty.
  const int value = box->ResourceData != nullptr ? box->ResourceData->Value : 0;
  // Truncated, as the box counts: a box of 3 gives 5 bullets to the player.
  _bulletCount += IsPlayerControllingTurret
                      ? static_cast<int>(static_cast<float>(value) * PLAYER_BULLET_COUNT_MULTIPLIER)
                      : value;
  box->Despawn();
}

// Chooses the target anew each time, clearing the old one first so that a dead or departed enemy
// is not kept. The query is centred on the model, while nearness is measured from the turret's own
// entity. An enemy with several colliders may be listed more than once, which does not change the
// nearest.
void Turret::SearchTarget() {
  _target = {};
  _enemies.clear();
  if (TurretData == nullptr) return;
  const Entity* model = Model.Get();
  if (model == nullptr) model = &GetEntity();
  for (Collider* collider :
       GetEngine().Get<Physics>().OverlapSphere(model->Position(), TurretData->Range, EnemyLayer)) {
    HealthBase* health = collider->GetEntity().GetComponent<HealthBase>();
    // Bosses are for the player's own weapon and the manned turret, never an automatic one.
    if (health == nullptr || health->Role() != HealthRole::Enemy || !health->IsAlive()) continue;
    _enemies.emplace_back(health);
  }
  const glm::vec3 own = GetEntity().Position();
  const HealthBase* nearest = nullptr;
  float nearest_distance = 0.0f;
  for (const Handle<HealthBase>& enemy : _enemies) {
    const HealthBase* health = enemy.Get();
    if (health == nullptr) continue;
    const float distance = glm::distance(own, health->GetEntity().Position());
    // Strictly nearer only, so equal distances keep the query's order.
    if (nearest == nullptr || distance < nearest_distance) {
      nearest = health;
      nearest_distance = distance;
    }
  }
  if (nearest != nullptr) _target = nearest->GetEntity().GetHandle();
}

void Turret::RotateTurret(const Entity& target) {
  Entity* model = Model.Get();
  if (model == nullptr) return;
  const glm::vec3 direction = DirectionTo(model->Position(), target.Position());
  // With no direction to look in, no rotation can be built, so the model keeps its present one.
  if (glm::length(direction) == 0.0f) return;
  const glm::quat look = LookRotation(direction);
  // Covers a share of the remaining angle, so the swing slows as it closes in: at 60 frames per
  // second the share is 8 / 60, about 0.13 per frame. Firing does not wait for the turn to finish.
  model->SetRotation(Slerp(model->Rotation(), look, GetEngine().DeltaTime() * AUTOMATIC_TURN_SPEED));
}

// With limits of -40 and 40, an angle of 55 turns the model to 40 and reports 40, while exactly 40
// reports nothing. The callback may be empty, and the model is turned before it is called.
void Turret::RotateTurret(float targetAngle, const std::function<void(float)>& onTargetRotationOutOfRange) {
  const float lowest = RotationClampValue.x;
  const float highest = RotationClampValue.y;
  const float clamped = std::clamp(targetAngle, std::min(lowest, highest), std::max(lowest, highest));
  if (Entity* model = Model.Get()) {
    model->SetLocalRotation(glm::angleAxis(glm::radians(clamped), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  if (!onTargetRotationOutOfRange) return;
  if (targetAngle > highest) {
    onTargetRotationOutOfRange(highest);
  } else if (targetAngle < lowest) {
    onTargetRotationOutOfRange(lowest);
  }
}

void Turret::Fire() {
  SpawnBullet();
  AudioManager& audio = GetEngine().Get<AudioManager>();
  if (IsPlayerControllingTurret) {
    if (TurretOperator* player = PlayerController()) player->OnTurretFired();
    audio.PlaySound(TURRET_WITH_PLAYER_SOUND, GetEntity().Position());
  } else {
    audio.PlaySound(TURRET_WITH_SOLDIER_SOUND, GetEntity().Position());
  }
}

// Plays the shot's effects, then spawns the bullet from the pool. The effects are optional and do
// not hold up the bullet.
void Turret::SpawnBullet() {
  if (ParticleEffect* flash = MuzzleFlash.Get()) flash->Play(true);
  Tweens& tweens = GetEngine().Get<Tweens>();
  if (Entity* barrel = Barrel.Get()) {
    tweens.Scale(*barrel, 1.1f, 0.15f)
        .SetEase(Ease::OutBounce)
        .OnComplete([&tweens, handle = barrel->GetHandle()] {
          // The barrel may be destroyed before the first half of the pulse ends, so it is looked
          // up again by handle instead of being captured as a pointer.
          if (Entity* pulsed = handle.Get()) tweens.Scale(*pulsed, 1.0f, 0.15f).SetEase(Ease::OutBounce);
        });
  }
  // Each recoil lasts 0.1 + 0.1 seconds. Shots that come faster skip it until both parts have
  // finished, so two recoils never pull at the same part.
  if (!_barrelTween.IsActive() && !_barrelParentTween.IsActive()) {
    if (Entity* barrel = Barrel.Get()) {
      _barrelTween =
          tweens.Sequence()
              .Append(tweens.MoveLocal(*barrel, _barrelLocalPosition + glm::vec3(0.0f, 0.0f, -0.15f), 0.1f)
                          .SetEase(Ease::InBounce))
              .Append(tweens.MoveLocal(*barrel, _barrelLocalPosition, 0.1f))
              .SetTarget(barrel->Id());
    }
    if (Entity* parent = BarrelParent.Get()) {
      // Only the pitch is replaced; the resting yaw and roll are kept so the part tilts without
      // twisting.
      const glm::vec3 tilted{-5.5f, _barrelParentLocalEuler.y, _barrelParentLocalEuler.z};
      _barrelParentTween = tweens.Sequence()
                               .Append(tweens.RotateLocal(*parent, tilted, 0.1f))
                               .Append(tweens.RotateLocal(*parent, _barrelParentLocalEuler, 0.1f))
                               .SetTarget(parent->Id());
    }
  }
  const Entity* muzzle = BulletSpawnPoint.Get();
  if (muzzle == nullptr) muzzle = &GetEntity();
  if (!Projectile.empty()) {
    Entity* bullet =
        GetEngine().Get<Pool>().Spawn(Projectile, muzzle->Position(), LookRotation(muzzle->Forward()));
    if (bullet != nullptr) {
      // Set on every spawn, since a pooled bullet may have been used before with other data.
      if (HitController* hit = bullet->GetComponent<HitController>()) hit->SetData(TurretData);
    }
  }
  // Counted for each shot, even when no template is set or the pool returns nothing.
  _bulletCount -= 1;
}

void Turret::ShowNeedAmmoCanvas(bool show) {
  Entity* canvas = NeedAmmoCanvas.Get();
  // CanShoot asks for the sign on each tick while empty, so the state is compared first and
  // SetActive runs only on a change.
  if (canvas != nullptr && canvas->ActiveSelf() != show) canvas->SetActive(show);
}

}  // namespace garrison::combat
