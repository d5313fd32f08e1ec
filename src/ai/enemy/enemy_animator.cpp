/*
 * Turns the calls of the enemy's actions into parameters of the animation component found when the
 * entity is created. Where a clip has variants, the index is written first and the flag or trigger
 * after it, so that the transition already sees the new index. Without an animation component the
 * calls do nothing.
 */
#include "ai/enemy/enemy_animator.h"

#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/random.h"

namespace garrison::ai {

void EnemyAnimator::OnCreated() {
  _animator = GetEntity().GetComponentInChildren<Animator>(true);
}

// A count of 0 or 1 gives variant 0 without a draw; callers pass 0 when Data is not set.
int EnemyAnimator::DrawVariant(int count) {
  if (count <= 1) return 0;
  return GetEngine().Get<Random>().Range(0, count);
}

// Idle has no flag of its own: it is what remains with both walk and run off.
void EnemyAnimator::ActiveIdle() {
  Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetBool("Walk", false);
  animator->SetBool("Run", false);
}

void EnemyAnimator::SetWalk(bool walk) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetInteger("WalkIndex", DrawVariant(Data ? Data->WalkAnimationCount : 0));
  animator->SetBool("Walk", walk);
}

void EnemyAnimator::SetRun(bool run) {
  if (Animator* animator = _animator.Get()) animator->SetBool("Run", run);
}

void EnemyAnimator::TriggerAttack() {
  Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetInteger("HitIndex", DrawVariant(Data ? Data->HitAnimationCount : 0));
  animator->SetTrigger("Hit");
}

void EnemyAnimator::TriggerTakeHit() {
  if (Animator* animator = _animator.Get()) animator->SetTrigger("TakeHit");
}

void EnemyAnimator::TriggerDeath() {
  Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetInteger("DeathIndex", DrawVariant(Data ? Data->DeathAnimationCount : 0));
  animator->SetTrigger("Death");
}

}  // namespace garrison::ai
