#include "ai/boss/boss_grenade_system.h"

#include <algorithm>

#include "combat/health_base.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/tween.h"

namespace garrison::ai {
namespace {

// The health a collider stands for when it is part of the player's character, else none.
combat::HealthBase* PlayerHealthOf(const Collider& collider) {
  Entity& entity = collider.GetEntity();
  if (entity.Root().Tag() != "Player") return nullptr;
  return entity.GetComponentInParent<combat::HealthBase>();
}

}  // namespace

void BossGrenadeSystem::Describe(FieldVisitor& v) {
  v.Field("Grenade", Grenade);
  v.Field("ExplodeRadius", ExplodeRadius, Range::AtLeast(0));
  v.Field("PreviewExplode", PreviewExplode);
  v.Field("TargetLayer", TargetLayer);
  v.Field("ExplodeParticle", ExplodeParticle);
  v.Field("GrenadeCameraShake", GrenadeCameraShake);
  v.Field("Damage", Damage, Range::AtLeast(0));
  v.Field("HitForce", HitForce, Range::AtLeast(0));
}

void BossGrenadeSystem::OnCreated() {
  if (Entity* marker = PreviewExplode.Get()) {
    const glm::vec3 scale = marker->LocalScale();
    marker->SetLocalScale({2.0f * ExplodeRadius, scale.y, 2.0f * ExplodeRadius});
  }
}

void BossGrenadeSystem::OnEnabled() {
  if (ParticleEffect* effect = ExplodeParticle.Get())
    effect->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // A copy back from the pool starts with nothing in the air and nothing on the ground.
  if (Entity* body = Grenade.Get()) body->SetActive(false);
  HidePreview();
}

void BossGrenadeSystem::OnDisabled() {
  // A return to the pool that is still waiting belongs to this use, not to the next one.
  GetEngine().Get<Tweens>().Kill(*this);
}

void BossGrenadeSystem::ShowPreview(glm::vec3 position) {
  if (Entity* marker = PreviewExplode.Get()) {
    marker->SetPosition(position);
    marker->SetActive(true);
  }
  if (ParticleEffect* effect = ExplodeParticle.Get()) {
    effect->GetEntity().SetPosition(position);
    effect->GetEntity().SetLocalScale(glm::vec3(0.5f * ExplodeRadius));
  }
}

bool BossGrenadeSystem::IsPreviewShown() const {
  const Entity* marker = PreviewExplode.Get();
  return marker != nullptr && marker->ActiveInHierarchy();
}

glm::vec3 BossGrenadeSystem::PreviewPosition() const {
  const Entity* marker = PreviewExplode.Get();
  return marker ? marker->Position() : GetEntity().Position();
}

void BossGrenadeSystem::HidePreview() {
  if (Entity* marker = PreviewExplode.Get()) marker->SetActive(false);
}

void BossGrenadeSystem::StartExploding() {
  HidePreview();
  if (ParticleEffect* effect = ExplodeParticle.Get()) effect->Play();
  if (Entity* body = Grenade.Get()) body->SetActive(false);
  if (GrenadeCameraShake != nullptr) GrenadeCameraShake->Shake();
  GetEngine()
      .Get<Tweens>()
      .DelayedCall(
          RETURN_DELAY, [this] { ReturnToPool(); }, /*real_time=*/true)
      .SetTarget(Id());

  const Entity* marker = PreviewExplode.Get();
  const glm::vec3 center = marker ? marker->Position() : GetEntity().Position();
  const std::vector<Collider*> found =
      GetEngine().Get<Physics>().OverlapSphere(center, ExplodeRadius, TargetLayer, QueryTriggers::Ignore);
  // One blast hurts the player once, however many of the character's colliders it reaches.
  std::vector<combat::HealthBase*> hit;
  for (Collider* collider : found) {
    combat::HealthBase* health = PlayerHealthOf(*collider);
    if (health == nullptr || std::find(hit.begin(), hit.end(), health) != hit.end()) continue;
    hit.push_back(health);
    health->Damage(Damage, HitForce, {0.0f, 1.0f, 0.0f}, center);
  }
}

void BossGrenadeSystem::ReturnToPool() {
  GetEngine().Get<Pool>().Despawn(GetEntity());
}

}  // namespace garrison::ai
