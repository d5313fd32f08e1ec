#include "combat/hit_controller.h"

#include "platform/engine.h"
#include "platform/pool.h"

namespace garrison::combat {

void HitController::OnDisabled() { _data = nullptr; }

void HitController::DescribeHit(FieldVisitor& v) {
  v.Field("HitForce", HitForce);
  v.Field("Lifetime", Lifetime, Range::AtLeast(0));
  v.TemplateField("HitParticle", HitParticle);
  v.Field("TrailRenderer", TrailRenderer);
}

void HitController::SpawnHitParticle(glm::vec3 position, glm::quat rotation) {
  if (HitParticle.empty()) return;
  GetEngine().Get<Pool>().Spawn(HitParticle, position, rotation);
}

void HitController::Despawn() { GetEngine().Get<Pool>().Despawn(GetEntity()); }

}  // namespace garrison::combat
