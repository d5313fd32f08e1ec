#pragma once
// What all of an enemy's actions share: its references, filled once from its controller, and its
// working data, reset by death, disabling and a landmine's blast.

#include <glm/glm.hpp>
#include <vector>

#include "ai/ai_brain.h"
#include "ai/enemy/enemy_data.h"
#include "core/ref_value.h"
#include "platform/layer_mask.h"
#include "platform/object.h"

namespace garrison::combat {
class HealthBase;
}

namespace garrison::ai {

class EnemyAIController;
class EnemyAnimator;
class EnemyHealth;

struct EnemyAIReferences : AIBrain::AIReferenceData {
  EnemyAIReferences(EnemyAIController* ai, Entity* entity, RigidBody* rb);

  EnemyAIController* Controller = nullptr;
  LayerMask TargetLayers;
  LayerMask EnemyLayers;
  LayerMask ProbLayers;
  EnemyAnimator* Animator = nullptr;  // may be none: the enemy then plays no animation
  EnemyData* Config = nullptr;
  core::BoolRef* PlayerOutsideToBase = nullptr;
  EnemyHealth* Health = nullptr;
};

struct EnemyCacheData {
  Handle<combat::HealthBase> CurrentTarget;
  // The path being walked; `HasPath` false stands for "none" while the list keeps its memory.
  std::vector<glm::vec3> CurrentPath;
  bool HasPath = false;
  Handle<Entity> CurrentStaticTarget;
  bool ReachTarget = false;
  bool IsAttacking = false;
  int CurrentPathIndex = 0;
  float CurrentSpeed = 0.0f;
  double TimeStamp = 0.0;  // game time before which no strike starts

  // A target was set and not cleared (it may have been destroyed since).
  bool HasTarget() const { return CurrentTarget.Id() != ObjectId{}; }
  void ClearPath() {
    CurrentPath.clear();
    HasPath = false;
  }
};

class EnemyBrain final : public AIBrain {
 public:
  explicit EnemyBrain(EnemyAIReferences refs) : Refs(std::move(refs)) {}

  const EnemyAIReferences Refs;
  EnemyCacheData EnemyCache;

  // No strike is running and the cooldown is over.
  bool CanAttack(double now) const { return EnemyCache.TimeStamp <= now && !EnemyCache.IsAttacking; }
  // Forgets target, path and destination; speed and cooldown stay.
  void ResetCache();
  // Takes this level's values and follows later changes of the base level.
  void Enable();
  void Disable();
  // The level refresh: this level's damage into the shared tuning, this level's health into the
  // unit. A living enemy is refilled; a dying one keeps its zero, so it cannot die twice.
  void RefreshByLevel();

 private:
  bool _subscribed = false;
};

}  // namespace garrison::ai
