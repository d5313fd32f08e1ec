/*
 * Carries an enemy through one pooled life: enabling refills its health, a hit plays a reaction,
 * and death starts a tween that ends by despawning the body. Since the same object is used again,
 * whatever a life leaves behind (running tweens, the dead material, the lure, the place in the
 * alive count) is cleared in OnDisabled. Death and disabling both go through ReleaseCount, and its
 * flag keeps the shared count right whichever comes first.
 */
#include "ai/enemy/enemy_health.h"

#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_lure.h"
#include "core/vector3_extensions.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/pool.h"
#include "platform/tween.h"

namespace garrison::ai {

void EnemyHealth::Describe(FieldVisitor& v) {
  DescribeHealth(v);
  v.Field("Controller", Controller);
  v.Field("AliveEnemyCount", AliveEnemyCount);
  v.TemplateField("DamageParticle", DamageParticle);
  v.Field("MeshRenderer", MeshRenderer);
  v.Field("DeadMaterial", DeadMaterial);
  v.Field("AliveMaterial", AliveMaterial);
  v.Field("PlayerTransform", PlayerTransform);
  v.Field("Animator", Animator);
  v.Operation("KillEnemy", &EnemyHealth::KillEnemy);
}

void EnemyHealth::OnEnabled() {
  // Every life starts at the current level's health, whether the controller or this refill runs first.
  if (EnemyAIController* controller = Controller.Get(); controller && controller->ConfigData)
    MaxHealth = static_cast<float>(controller->ConfigData->LevelHealth());
  // Runs last because the refill takes its amount from MaxHealth, set just above.
  HealthBase::OnEnabled();
}

void EnemyHealth::OnDisabled() {
  // The death movement of the last life must not move (or despawn) the next one.
  GetEngine().Get<Tweens>().Kill(GetEntity());
  PutMaterial(AliveMaterial);
  _currentTargetLandmine.Reset();
  // Despawned while still alive (its base was left behind): it no longer counts as living.
  ReleaseCount();
}

void EnemyHealth::SetLandMine(EnemyLure* landmine) {
  _currentTargetLandmine = landmine;
}

EnemyLure* EnemyHealth::LandMine() const {
  return _currentTargetLandmine.Get();
}

void EnemyHealth::KillEnemy() {
  Damage(999.0f, 0.0f, {0.0f, 1.0f, 0.0f}, GetEntity().Position());
}

void EnemyHealth::OnTakeDamage(glm::vec3 hitPoint) {
  if (EnemyAnimator* animator = Animator.Get()) animator->TriggerTakeHit();
  if (!DamageParticle.empty() && GetEngine().HasTemplate(DamageParticle))
    GetEngine().Get<Pool>().Spawn(DamageParticle, hitPoint, glm::quat(1, 0, 0, 0), &GetEntity());
}

// The count falls here, at the moment of death, so the spawner can fill the place while the body
// is still being thrown and sunk. The despawn that follows reaches OnDisabled, where the cleared
// flag makes the second release do nothing.
void EnemyHealth::OnDied(float force, glm::vec3 /*direction*/) {
  if (EnemyAIController* controller = Controller.Get()) controller->ChangeState(EnemyStates::Death);
  ReleaseCount();
  PutMaterial(DeadMaterial);
  if (EnemyAnimator* animator = Animator.Get()) animator->TriggerDeath();
  StartDeathMovement(force);
  if (EnemyLure* landmine = _currentTargetLandmine.Get()) landmine->OnLuredEnemyDied(*this);
  _currentTargetLandmine.Reset();
}

void EnemyHealth::ReleaseCount() {
  if (!_counted) return;
  // Cleared before the count changes, so anything that reacts to the new value and comes back here
  // finds the place already given up.
  _counted = false;
  if (AliveEnemyCount) AliveEnemyCount->SetValue(AliveEnemyCount->Value() - 1);
}

void EnemyHealth::PutMaterial(const std::string& id) {
  Renderer* renderer = MeshRenderer.Get();
  // An empty or unknown id leaves the current material on the renderer.
  if (renderer == nullptr || id.empty()) return;
  if (MaterialRef material = GetEngine().Get<MaterialLibrary>().Find(id))
    renderer->SetSharedMaterial(material);
}

// Thrown away from the player, then sunk into the ground, then back to the pool.
void EnemyHealth::StartDeathMovement(float force) {
  Entity& self = GetEntity();
  Tweens& tweens = GetEngine().Get<Tweens>();
  const glm::vec3 position = self.Position();
  glm::vec3 away{0.0f};
  // With no player to be found, the body faces its own position and away stays zero, so it jumps
  // on the spot.
  glm::vec3 player = position;
  if (PlayerTransform) {
    if (Entity* player_entity = PlayerTransform->Value().Get()) {
      player = player_entity->Position();
      away = core::Vector3Extensions::DirectionTo(player, position);
    }
  }
  tweens.LookAt(self, player, 0.2f).SetTarget(self.Id());
  // A force of 10 puts the landing two lengths of away from the body; the 0 from KillEnemy puts it
  // where the body already is.
  const glm::vec3 landing = position + away * force / 5.0f;
  tweens.Sequence()
      .Append(tweens.Jump(self, landing, 1.5f, 1, 1.0f))
      .Append(tweens.MoveAxis(self, Axis::Y, -2.0f, 3.0f).SetEase(Ease::InQuad))
      .SetTarget(self.Id())
      .OnComplete([handle = self.GetHandle(), &engine = GetEngine()] {
        // A handle is captured, not the entity, because the body may be gone by the time the
        // sequence ends.
        if (Entity* entity = handle.Get()) engine.Get<Pool>().Despawn(*entity);
      });
}

}  // namespace garrison::ai
