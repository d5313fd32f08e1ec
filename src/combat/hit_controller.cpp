#include "combat/hit_controller.h"

#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/pool.h"

namespace garrison::combat {

namespace {

// How long an impact effect without particles stays out.
constexpr float IMPACT_EFFECT_FALLBACK_TIME = 1.0f;

}  // namespace

void HitController::OnDisabled() {
  _data = nullptr;
}

void HitController::DescribeHit(FieldVisitor& v) {
  v.Field("HitForce", HitForce);
  v.Field("Lifetime", Lifetime, Range::AtLeast(0));
  v.TemplateField("HitParticle", HitParticle);
  v.Field("TrailRenderer", TrailRenderer);
}

void HitController::SpawnHitParticle(glm::vec3 position, glm::quat rotation) {
  if (HitParticle.empty()) return;
  Pool& pool = GetEngine().Get<Pool>();
  Entity* effect = pool.Spawn(HitParticle, position, rotation);
  if (effect == nullptr) return;
  // The effect goes back to its pool once its particles are out, so hits do not pile up copies.
  const ParticleEffect* particles = effect->GetComponent<ParticleEffect>();
  const float shown = particles != nullptr
                          ? particles->start_delay + particles->duration + particles->start_lifetime
                          : IMPACT_EFFECT_FALLBACK_TIME;
  pool.Despawn(*effect, shown);
}

void HitController::Despawn() {
  GetEngine().Get<Pool>().Despawn(GetEntity());
}

}  // namespace garrison::combat
