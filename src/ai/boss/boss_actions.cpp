/*
 * Carries out what a boss does in each state: facing and sensing the player while idle, a melee
 * swing, and a grenade throw. The actions talk through the brain's cache: the sensor stores the
 * target and requests an attack state, the attack reads that target, and on finishing it writes
 * the cooldown stamp and asks for Idle again. Waits run as sequences on the controller, so an
 * attack can be cut short between any two steps, and the OnEnd methods clear up what is left.
 */
#include "ai/boss/boss_actions.h"

#include <vector>

#include "ai/boss/boss_ai_controller.h"
#include "ai/boss/boss_animator.h"
#include "ai/boss/boss_grenade_system.h"
#include "combat/health_base.h"
#include "core/vector3_extensions.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace garrison::ai {
namespace {

glm::vec3 AtGroundHeight(glm::vec3 position) {
  return {position.x, 0.0f, position.z};
}

}  // namespace

Engine& BossAction::GetEngine() const {
  return Self().GetEngine();
}

double BossAction::Now() const {
  return GetEngine().GameTime();
}

bool BossAction::InState(BossStates state) const {
  return Refs().Controller->CurrentStateIs(state);
}

void BossAction::ChangeState(BossStates state) const {
  Refs().Controller->ChangeState(state);
}

// Idle ------------------------------------------------------------------------------------------

void BossIdle::OnStart() {
  if (BossAnimator* animator = Refs().Animator) animator->ActiveIdle();
}

void BossRotate::OnUpdate() {
  const Entity* target = Cache().CurrentTarget.Get();
  if (target == nullptr) return;
  const glm::vec3 direction = AtGroundHeight(target->Position()) - Self().Position();
  // A target on the boss's own spot gives no direction to look in, so the last facing is kept. The
  // limit is on the squared length, which makes it 0.00001 units.
  if (glm::dot(direction, direction) < 1e-10f) return;
  Self().SetRotation(LookRotation(direction));
}

void BossSensor::OnUpdate() {
  if (Now() - _lastCheckTime <= CHECK_INTERVAL) return;
  _lastCheckTime = Now();
  Check();
}

void BossSensor::Check() {
  const BossData* config = Refs().Config;
  Entity* candidate = nullptr;
  if (config != nullptr && Refs().PlayerOutsideToBase != nullptr && Refs().PlayerOutsideToBase->Value()) {
    const std::vector<Collider*> found = GetEngine().Get<Physics>().OverlapSphere(
        Self().Position(), config->DetectRadius, Refs().TargetLayers, QueryTriggers::Ignore);
    if (found.size() == 1) {
      candidate = &found.front()->GetEntity();
    } else if (found.size() > 1) {
      const int pick = GetEngine().Get<Random>().Range(0, static_cast<int>(found.size()));
      candidate = &found[static_cast<std::size_t>(pick)]->GetEntity();
    }
  }

  BossCacheData& cache = Cache();
  if (candidate == nullptr) {
    cache.IsAttacking = false;
    cache.TimeStamp = Now();
    cache.CurrentTarget.Reset();
    if (!InState(BossStates::Idle)) ChangeState(BossStates::Idle);
    return;
  }

  cache.CurrentTarget = candidate->GetHandle();
  BossStates wanted = BossStates::MeleeAttack;
  // A candidate exists only when the config was present, so `config` needs no second check here.
  // Only the throw asks CanAttack. When that refuses, the early return leaves the target in the
  // cache, and BossRotate goes on facing it while the boss waits in Idle.
  if (glm::distance(candidate->Position(), Self().Position()) > config->MeleeRange) {
    if (!_brain->CanAttack(Now())) return;
    wanted = BossStates::RangeAttack;
  }
  if (!InState(wanted)) ChangeState(wanted);
}

// Melee -----------------------------------------------------------------------------------------

void BossMeleeAttack::OnStart() {
  Cache().IsAttacking = true;
  const std::uint64_t swing = ++_swing;
  _impactDone = false;
  if (BossAnimator* animator = Refs().Animator) animator->TriggerAttack([this, swing] { Impact(swing); });
  // The clip's event lands the blow; should it never come, the swing lands late rather than never.
  Refs().Controller->StartSequence(ImpactTimeoutCo(swing));
}

void BossMeleeAttack::OnEnd() {
  // Whatever is still on its way for this swing (its event, its timeout) must not land it now.
  _impactDone = true;
}

Sequence BossMeleeAttack::ImpactTimeoutCo(std::uint64_t swing) {
  const float timeout = Refs().Config ? Refs().Config->MeleeImpactTimeout : 1.0f;
  co_await WaitSeconds(timeout);
  Impact(swing);
}

void BossMeleeAttack::Impact(std::uint64_t swing) {
  // Both the clip's event and the timeout arrive here, and one of them may be late. If swing 4's
  // timeout fires during swing 5, the numbers differ and it is dropped; within one swing, the flag
  // lets only the first caller through.
  if (swing != _swing || _impactDone) return;
  _impactDone = true;
  // The target may have gone since the swing began. The blow then hits nothing, but the recovery
  // below still starts, because that is what brings the boss back to Idle.
  if (Entity* target = Cache().CurrentTarget.Get()) {
    if (auto* health = target->GetComponentInParent<combat::HealthBase>()) {
      const float damage = Refs().Config ? Refs().Config->CurrentAttackDamage : 0.0f;
      const glm::vec3 direction =
          core::Vector3Extensions::DirectionTo(AtGroundHeight(Self().Position()), target->Position());
      health->DamageFromBoss(damage, HIT_FORCE, direction, target->Position());
    }
  }
  Refs().Controller->StartSequence(ImpactCo());
}

Sequence BossMeleeAttack::ImpactCo() {
  co_await WaitSeconds(Refs().Config ? Refs().Config->AttackDuration : 0.0f);
  BossCacheData& cache = Cache();
  // The stamp lies in the future, counted from the end of the recovery: an impact at 10 s with a
  // duration of 1 and a cooldown of 2 writes 13 at 11 s.
  cache.TimeStamp = Now() + (Refs().Config ? Refs().Config->AttackCooldown : 0.0f);
  cache.IsAttacking = false;
  cache.CurrentTarget.Reset();
  ChangeState(BossStates::Idle);
}

// Ranged ----------------------------------------------------------------------------------------

void BossRangedAttack::OnStart() {
  Cache().IsAttacking = true;
  Refs().Controller->StartSequence(ThrowCo());
}

glm::vec3 BossRangedAttack::HandPosition() const {
  const Entity* hand = Refs().HandTransform.Get();
  return hand ? hand->Position() : Self().Position();
}

Sequence BossRangedAttack::ThrowCo() {
  const Entity* target = Cache().CurrentTarget.Get();
  // The zone is where the target stood when the throw began, not where it runs to.
  const glm::vec3 target_position = target ? target->Position() : Self().Position();
  const glm::vec3 hand = HandPosition();
  _grenadeSystem.Reset();
  // Without a usable template the handle stays empty and the throw still runs its full 1.3 seconds
  // of waits; Throw then finds no grenade and goes straight to Land, which ends the state.
  if (!Refs().GrenadeSystem.empty() && GetEngine().HasTemplate(Refs().GrenadeSystem)) {
    if (Entity* spawned = GetEngine().Get<Pool>().Spawn(Refs().GrenadeSystem, hand)) {
      _grenadeSystem = spawned->GetComponent<BossGrenadeSystem>();
    }
  }
  if (BossGrenadeSystem* grenade = _grenadeSystem.Get()) grenade->ShowPreview(target_position);
  co_await WaitSeconds(WIND_UP);
  if (BossAnimator* animator = Refs().Animator) animator->TriggerThrowAttack();
  co_await WaitSeconds(THROW_DELAY);
  Throw(target_position);
}

void BossRangedAttack::Throw(glm::vec3 target_position) {
  BossGrenadeSystem* grenade = _grenadeSystem.Get();
  Entity* body = grenade ? grenade->Grenade.Get() : nullptr;
  if (body == nullptr) {
    Land();
    return;
  }
  body->SetPosition(HandPosition());
  body->SetActive(true);
  // Flight time grows with distance, so the speed over the ground stays the same: 30 units take 2
  // seconds. The distance is measured from the boss, not from the hand.
  const float duration = glm::distance(Self().Position(), target_position) / FLIGHT_SPEED;
  _tween = GetEngine()
               .Get<Tweens>()
               .Jump(*body, target_position, JUMP_POWER, 1, duration)
               .SetEase(Ease::Linear)
               .SetTarget(Refs().Controller->Id())
               .OnComplete([this] { Land(); });
}

void BossRangedAttack::Land() {
  // The tween and the grenade handle are both let go before the change to Idle below. That change
  // ends this state, and OnEnd would otherwise despawn a grenade that is still exploding.
  _tween = Tween{};
  if (BossGrenadeSystem* grenade = _grenadeSystem.Get()) grenade->StartExploding();
  // From here the grenade returns to the pool by itself.
  _grenadeSystem.Reset();
  BossCacheData& cache = Cache();
  cache.IsAttacking = false;
  cache.TimeStamp = Now() + (Refs().Config ? Refs().Config->AttackCooldown : 0.0f);
  ChangeState(BossStates::Idle);
}

void BossRangedAttack::OnEnd() {
  Cache().IsAttacking = false;
  if (_tween) _tween.Kill();
  _tween = Tween{};
  // A throw cut short (the boss died with a grenade in hand or in the air): its zone must not stay
  // on the ground and its grenade must go back to the pool unexploded.
  if (BossGrenadeSystem* grenade = _grenadeSystem.Get()) {
    grenade->HidePreview();
    GetEngine().Get<Pool>().Despawn(grenade->GetEntity());
  }
  _grenadeSystem.Reset();
}

}  // namespace garrison::ai
