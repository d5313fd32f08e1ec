#pragma once
// An enemy's health: its hit reactions and its death (the Death state, the alive count, the dead
// look, a throw away from the player and a sink into the ground, then back to the pool).
//
// The alive count is shared with the spawner, which raises it for each enemy it spawns and marks
// that enemy as counted; the count falls exactly once per counted enemy: when it dies, or when it
// leaves play alive (despawned with its base). Enemies placed in a scene were never counted and
// never lower it.

#include <string>

#include "combat/health_base.h"
#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/renderers.h"

namespace garrison::ai {

class EnemyAIController;
class EnemyAnimator;
class EnemyLure;

class EnemyHealth : public combat::HealthBase {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<EnemyAIController> Controller;
  core::IntRef* AliveEnemyCount = nullptr;
  std::string DamageParticle;  // pooled effect template spawned at each hit
  Handle<Renderer> MeshRenderer;
  std::string DeadMaterial;  // material ids
  std::string AliveMaterial;
  core::TransformRef* PlayerTransform = nullptr;
  Handle<EnemyAnimator> Animator;

  void Describe(FieldVisitor& v) override;
  combat::HealthRole Role() const override { return combat::HealthRole::Enemy; }

  // Operations ----------------------------------------------------------------------------------
  // A hit of 999 from nowhere: the body jumps straight up and sinks.
  void KillEnemy();
  void SetLandMine(EnemyLure* landmine);
  EnemyLure* LandMine() const;
  // The spawner has raised the alive count for this enemy.
  void MarkCounted() { _counted = true; }
  bool IsCounted() const { return _counted; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void OnDied(float force, glm::vec3 direction) override;
  void OnTakeDamage(glm::vec3 hitPoint) override;

 private:
  void ReleaseCount();
  void PutMaterial(const std::string& id);
  void StartDeathMovement(float force);

  Handle<EnemyLure> _currentTargetLandmine;
  bool _counted = false;
};

}  // namespace garrison::ai
