#include "combat/projectile_hit_controller.h"

#include "combat/hit_targets.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "services/game_sounds.h"

namespace garrison::combat {

namespace {

// A target that is gone, or on its way out this frame, takes no hit.
bool Hittable(const Entity& entity) {
  return !entity.IsDestroyPending() && entity.ActiveInHierarchy();
}

}  // namespace

void ProjectileHitController::OnCreated() {
  _movement = GetEntity().GetComponent<ProjectileMovementCore>();
}

void ProjectileHitController::OnEnabled() {
  _oldPosition = GetEntity().Position();
  _lifetimeTimer = 0.0f;
  ShowTrail(true);
}

void ProjectileHitController::OnDisabled() {
  ShowTrail(false);
  HitController::OnDisabled();
}

void ProjectileHitController::ShowTrail(bool on) {
  garrison::TrailRenderer* trail = TrailRenderer.Get();
  if (trail == nullptr) return;
  trail->Clear();
  trail->SetEnabled(on);
}

void ProjectileHitController::OnTick() {
  WeaponSo* data = Data();
  if (_movement == nullptr) {
    DevLog::Error(MISSING_MOVEMENT_MESSAGE);
  } else if (data != nullptr) {
    _movement->HandleMovement(data->ProjectileSpeed);
  }
  // A bullet that cannot fly still ages, so it goes back to its pool instead of lying about.
  TickLifeTime();
}

void ProjectileHitController::TickLifeTime() {
  _lifetimeTimer += GetEngine().DeltaTime();
  if (_lifetimeTimer >= Lifetime) {
    _lifetimeTimer = 0.0f;
    Despawn();
  }
}

void ProjectileHitController::OnLateTick() {
  WeaponSo* data = Data();
  if (data == nullptr || !GetEntity().ActiveInHierarchy()) return;
  Entity& self = GetEntity();
  const glm::vec3 position = self.Position();
  const glm::vec3 path = position - _oldPosition;
  const float length = glm::length(path);
  if (length <= 0.00001f) return;
  const glm::vec3 direction = path / length;

  // The path keeps starting at the spawn point until something is hit, so an enemy that steps
  // onto the way behind the bullet is still hit.
  RaycastHit hit;
  if (!GetEngine().Get<Physics>().Raycast(_oldPosition, direction, hit, length, data->HitLayers)) return;
  Collider* struck = hit.collider.Get();

  SpawnHitParticle(hit.point, self.Rotation());
  Despawn();
  _oldPosition = position;

  if (struck == nullptr || !Hittable(struck->GetEntity())) return;
  HealthBase* health = FindHitTarget(struck->GetEntity());
  if (health == nullptr) return;
  health->Damage(static_cast<float>(data->ProjectileDamage), HitForce, direction, hit.point);
  if (health->Role() == HealthRole::Enemy)
    GetEngine().Get<AudioManager>().PlaySound(services::Sounds::EnemyDeath, position);
}

void ProjectileHitController::HitTo(Entity& target) {
  WeaponSo* data = Data();
  Entity& self = GetEntity();
  const glm::vec3 position = self.Position();
  SpawnHitParticle(position, self.Rotation());
  Despawn();
  if (data == nullptr || !Hittable(target)) return;
  HealthBase* health = FindHitTarget(target);
  if (health == nullptr) return;
  health->Damage(static_cast<float>(data->ProjectileDamage), HitForce,
                 DirectionTo(position, target.Position()), position);
}

}  // namespace garrison::combat
