/*
 * Turns requests for idle, swing, throw and death into parameters of an animation component looked
 * up once at creation. A swing parks its callback here until the clip's event comes back through
 * DoAfterOnHit, which runs it at most once. Death raises a flag that turns later requests away
 * until the component is enabled again.
 */
#include "ai/boss/boss_animator.h"

#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/random.h"

namespace garrison::ai {

// The number of idle variants the boss's controller has.
constexpr int IDLE_VARIANT_COUNT = 6;

void BossAnimator::OnCreated() {
  _animator = GetEntity().GetComponentInChildren<Animator>(true);
  if (Animator* animator = _animator.Get())
    animator->AddEventHandler(IMPACT_EVENT, *this, [this] { DoAfterOnHit(); });
}

// A count of 0 or 1 gives variant 0 without drawing a random number, which also covers a missing
// Data.
int BossAnimator::DrawVariant(int count) {
  if (count <= 1) return 0;
  return GetEngine().Get<Random>().Range(0, count);
}

void BossAnimator::ActiveIdle() {
  if (_isDead) return;
  const int variant = DrawVariant(IDLE_VARIANT_COUNT);
  Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  animator->SetInteger("IdleIndex", variant);
  animator->SetTrigger("Idle");
}

void BossAnimator::TriggerAttack(std::function<void()> onHit) {
  if (_isDead) return;
  // Stored before the animator is checked, so DoAfterOnHit can still land the blow without one. A
  // new swing replaces a callback that has not run yet.
  _attackAction = std::move(onHit);
  const int variant = DrawVariant(Data ? Data->HitAnimationCount : 0);
  Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  animator->SetInteger("AttackIndex", variant);
  animator->SetTrigger("IsAttacking");
}

void BossAnimator::DoAfterOnHit() {
  // A clip still playing out after the death must not land a blow.
  if (_isDead || !_attackAction) return;
  // The swing's callback may start the next swing, which replaces the remembered one.
  std::function<void()> action = std::move(_attackAction);
  // A moved-from function has no guaranteed state, so it is emptied explicitly, and before the
  // call, which may store the next swing.
  _attackAction = nullptr;
  action();
}

void BossAnimator::TriggerDeath() {
  _isDead = true;
  _attackAction = nullptr;
  const int variant = DrawVariant(Data ? Data->DeathAnimationCount : 0);
  Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  // Must come before the death trigger is set, or it would wipe that too.
  animator->ResetAllTriggers();
  animator->SetInteger("DeathIndex", variant);
  animator->SetTrigger("Death");
}

void BossAnimator::TriggerThrowAttack() {
  if (_isDead) return;
  if (Animator* animator = _animator.Get()) animator->SetTrigger("ThrowAttack");
}

void BossAnimator::ResetAllTriggers() {
  if (Animator* animator = _animator.Get()) animator->ResetAllTriggers();
}

}  // namespace garrison::ai
