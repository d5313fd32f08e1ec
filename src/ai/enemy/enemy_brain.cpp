/*
 * Holds the data an enemy's actions share and keeps the unit's health and damage in step with the
 * base level. Enable refreshes at once and then subscribes, Disable ends the subscription, and
 * each change in between runs RefreshByLevel.
 */
#include "ai/enemy/enemy_brain.h"

#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_health.h"

namespace garrison::ai {

// Copies the controller's settings once; a field changed on the controller later does not reach
// the actions.
EnemyAIReferences::EnemyAIReferences(EnemyAIController* ai, Entity* entity, RigidBody* rb)
    : AIReferenceData(ai, entity, rb),
      Controller(ai),
      TargetLayers(ai->TargetLayers),
      EnemyLayers(ai->EnemyLayers),
      ProbLayers(ai->ProbLayer),
      Animator(ai->Animator.Get()),
      Config(ai->ConfigData),
      PlayerOutsideToBase(ai->IsPlayerOutsideToBase),
      Health(ai->Health()) {}

void EnemyBrain::ResetCache() {
  EnemyCache.CurrentTarget.Reset();
  EnemyCache.ClearPath();
  EnemyCache.CurrentStaticTarget.Reset();
  EnemyCache.ReachTarget = false;
  EnemyCache.IsAttacking = false;
  EnemyCache.CurrentPathIndex = 0;
}

void EnemyBrain::Enable() {
  // Refreshes even when already subscribed, because level changes that came while the enemy was
  // disabled were not heard.
  RefreshByLevel();
  if (_subscribed || Refs.Config == nullptr || Refs.Config->BaseLevel == nullptr) return;
  // Owned by the controller: a brain whose enemy is gone is never called.
  Refs.Config->BaseLevel->OnValueChanged.Subscribe(
      CallbackKey::Of(this, &EnemyBrain::RefreshByLevel), [this] { RefreshByLevel(); }, Refs.Controller);
  _subscribed = true;
}

void EnemyBrain::Disable() {
  if (!_subscribed) return;
  // Needs no null checks: `_subscribed` is true only after Enable found both Config and BaseLevel.
  Refs.Config->BaseLevel->OnValueChanged.Unsubscribe(CallbackKey::Of(this, &EnemyBrain::RefreshByLevel));
  _subscribed = false;
}

void EnemyBrain::RefreshByLevel() {
  if (Refs.Config == nullptr) return;
  Refs.Config->CurrentAttackDamage = static_cast<float>(Refs.Config->LevelDamage());
  EnemyHealth* health = Refs.Health;
  if (health == nullptr) return;
  // The new maximum has to be in place before the refill below.
  health->MaxHealth = static_cast<float>(Refs.Config->LevelHealth());
  if (health->IsAlive()) health->SetMaxToHealth();
}

}  // namespace garrison::ai
