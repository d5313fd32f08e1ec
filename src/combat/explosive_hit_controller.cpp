#include "combat/explosive_hit_controller.h"

#include "combat/hit_targets.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace garrison::combat {

namespace {

// How far the blast sphere is swept: a short cast collects everything the sphere touches.
constexpr float BLAST_CAST_DISTANCE = 0.1f;

}  // namespace

void ExplosiveHitController::OnCreated() {
  _movement = GetEntity().GetComponent<PrjMoveBhvRigidbody>();
}

void ExplosiveHitController::OnEnabled() {
  _movement = GetEntity().GetComponent<PrjMoveBhvRigidbody>();
  _lifetimeTimer = 0.0f;
  _jumpCount = 0;
  // Data is none here on every life (a copy back in its pool forgets it): the throw comes with
  // SetData, so a reused grenade never flies with the previous shot's weapon.
  Throw();
}

void ExplosiveHitController::OnDisabled() {
  // The trail lives on an entity of its own that the next spawn switches on again.
  if (garrison::TrailRenderer* trail = TrailRenderer.Get()) {
    trail->Clear();
    if (&trail->GetEntity() != &GetEntity()) trail->GetEntity().SetActive(false);
  }
  HitController::OnDisabled();
}

void ExplosiveHitController::SetData(WeaponSo* data) {
  HitController::SetData(data);
  Throw();
}

void ExplosiveHitController::Throw() {
  if (_movement != nullptr && Data() != nullptr) _movement->HandleMovement(Data()->ProjectileSpeed);
}

void ExplosiveHitController::OnTick() {
  TickLifeTime();
}

void ExplosiveHitController::TickLifeTime() {
  _lifetimeTimer += GetEngine().DeltaTime();
  if (_lifetimeTimer >= Lifetime) {
    _lifetimeTimer = 0.0f;
    Explode();
  }
}

void ExplosiveHitController::OnCollisionEnter(const Collision& collision) {
  const Collider* other = collision.collider.Get();
  if (other == nullptr || GroundLayer.Contains(other->GetEntity().Layer())) return;
  ++_jumpCount;
  if (_jumpCount >= MaxJumpCount) Explode();
}

void ExplosiveHitController::Explode() {
  Entity& self = GetEntity();
  if (!self.ActiveInHierarchy()) return;  // already exploded in this life
  const glm::vec3 position = self.Position();
  if (WeaponSo* data = Data()) {
    const std::vector<RaycastHit> hits = GetEngine().Get<Physics>().SphereCastAll(
        position, ExplosionRadius, self.Forward(), BLAST_CAST_DISTANCE, data->HitLayers);
    for (const RaycastHit& hit : hits) {
      Collider* struck = hit.collider.Get();
      if (struck == nullptr || struck->GetEntity().IsDestroyPending()) continue;
      HealthBase* health = FindHitTarget(struck->GetEntity());
      if (health == nullptr) continue;
      health->Damage(static_cast<float>(data->ProjectileDamage), HitForce,
                     DirectionTo(position, struck->GetEntity().Position()), hit.point);
    }
  }
  SpawnHitParticle(position, self.Rotation());
  Despawn();
}

}  // namespace garrison::combat
