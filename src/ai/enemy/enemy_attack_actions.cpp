// Striking: the timed melee hit, beating on a luring mine, and dying.
#include "ai/enemy/enemy_actions.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_motion.h"
#include "platform/engine.h"

namespace garrison::ai {

using core::Vector3Extensions;

// ---- MeleeAttack ------------------------------------------------------------------------------

void EnemyMeleeAttack::OnStart() {
  // Closes CanAttack until Strike has run to its end, so strikes do not overlap.
  Cache().IsAttacking = true;
  if (Refs().Animator) Refs().Animator->TriggerAttack();
  // Kept for Strike, which writes this speed back when the swing is over.
  _tempSpeed = Cache().CurrentSpeed;
  Cache().CurrentSpeed = STRIKE_SPEED;
  Refs().Controller->StartSequence(Strike());
}

// Measures on the ground from a probe point 0.45 ahead of the enemy towards the target. With an
// AttackRadius of 1, a target at the same height is hit up to 1.45 units away, the distance at
// which EnemyChasingMovement stops.
bool EnemyMeleeAttack::WithinReach(glm::vec3 target) const {
  const float reach = InState(EnemyStates::BaseAttack) ? Config().BaseAttackRadius : Config().AttackRadius;
  const glm::vec3 self = Self().Position();
  const glm::vec3 probe = Vector3Extensions::FlatOnY(
      Vector3Extensions::FlatOnY(self) + Vector3Extensions::DirectionTo(self, target) * PROBE_DISTANCE);
  const glm::vec3 offset = Vector3Extensions::FlatOnY(target) - probe;
  return glm::length(offset) <= reach;
}

// Freezing the enemy does not stop a strike already under way: the sequence runs on.
Sequence EnemyMeleeAttack::Strike() {
  // The blow lands halfway through: with an AttackDuration of 1, half a second after the start.
  // Target and distance are read only then, so one that died or stepped away in the meantime is
  // not hit.
  co_await WaitSeconds(Config().AttackDuration * 0.5f);
  if (combat::HealthBase* target = LiveTarget(Cache().CurrentTarget)) {
    const glm::vec3 target_position = target->GetEntity().Position();
    if (WithinReach(target_position)) {
      const glm::vec3 direction = Vector3Extensions::DirectionTo(Self().Position(), target_position);
      target->Damage(Config().CurrentAttackDamage, STRIKE_FORCE, direction, target_position);
      if (!target->IsAlive()) {
        // DynamicChasing finds no live target and passes on to Idle, from where the sensor looks
        // again.
        Cache().CurrentTarget.Reset();
        ChangeState(EnemyStates::DynamicChasing);
      }
    }
  }
  co_await WaitSeconds(Config().AttackDuration * 0.5f);
  // The cooldown counts from the end of the swing: a strike begun at 10 with duration 1 and
  // cooldown 2 lets the next one start at about 13.
  Cache().TimeStamp = Now() + Config().AttackCooldown;
  Cache().IsAttacking = false;
  Cache().CurrentSpeed = _tempSpeed;
}

// ---- LandmineAttack ---------------------------------------------------------------------------

void EnemyLandmineAttack::OnStart() {
  // A Beat stopped halfway, as Death does, leaves this true; without the reset a later lure would
  // not beat at all.
  _isAttacking = false;
  if (EnemyAnimator* animator = Refs().Animator) {
    animator->SetWalk(false);
    animator->SetRun(true);
  }
  Cache().CurrentSpeed = 2.0f * Config().RunSpeed;
}

void EnemyLandmineAttack::OnUpdate() {
  // EnemyPathMovement, running in the same state, sets ReachTarget at the end of the path. The
  // flag allows one Beat at a time.
  if (!Cache().ReachTarget || _isAttacking) return;
  _isAttacking = true;
  Refs().Controller->StartSequence(Beat());
}

Sequence EnemyLandmineAttack::Beat() {
  // With an AttackDuration of 1 the blow is shown after 1 second and the next Beat can begin after
  // 2.5, at normal game speed.
  co_await WaitSeconds(Config().AttackDuration);
  if (Refs().Animator) Refs().Animator->TriggerAttack();
  co_await WaitRealSeconds(REST_AFTER_BEAT);
  _isAttacking = false;
}

// ---- Death ------------------------------------------------------------------------------------

void EnemyDeath::OnStart() {
  // Sequences stop first, so a strike under way can neither land nor write to the cache after the
  // reset. The reset also clears IsAttacking, which the stopped strike no longer does.
  Refs().Controller->StopAllSequences();
  _brain->ResetCache();
}

}  // namespace garrison::ai
