#pragma once
// What all of a boss's actions share: its references, filled once from its controller, and its
// working data (the target, whether an attack runs, the time before which no grenade starts).

#include <string>

#include "ai/ai_brain.h"
#include "ai/boss/boss_data.h"
#include "core/ref_value.h"
#include "platform/layer_mask.h"
#include "platform/object.h"

namespace garrison::ai {

class BossAIController;
class BossAnimator;

struct BossAIReferences : AIBrain::AIReferenceData {
  BossAIReferences(BossAIController* ai, Entity* entity, RigidBody* rb);

  BossAIController* Controller = nullptr;
  LayerMask TargetLayers;
  BossAnimator* Animator = nullptr;  // may be none: the boss then plays no animation
  BossData* Config = nullptr;
  core::BoolRef* PlayerOutsideToBase = nullptr;
  std::string GrenadeSystem;  // pooled template of the grenade
  Handle<Entity> HandTransform;
};

struct BossCacheData {
  Handle<Entity> CurrentTarget;
  bool IsAttacking = false;
  float CurrentSpeed = 0.0f;
  double TimeStamp = 0.0;  // game time before which no grenade attack starts
};

class BossBrain final : public AIBrain {
 public:
  explicit BossBrain(BossAIReferences refs) : Refs(std::move(refs)) {}

  const BossAIReferences Refs;
  BossCacheData Cache;

  bool CanAttack(double now) const { return Cache.TimeStamp <= now && !Cache.IsAttacking; }
  // Takes this level's melee damage and follows later changes of the base level.
  void Enable();
  // The subscription is also owned by the controller, so it never outlives the boss.
  void Disable();

 private:
  void RefreshDamage();

  bool _subscribed = false;
};

}  // namespace garrison::ai
