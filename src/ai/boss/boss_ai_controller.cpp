/*
 * Owns a boss's brain and its three states, and decides when they may run. Init builds the brain
 * first, because the actions keep a plain pointer to it, then registers the states and enters
 * Idle. Defeat, Revive and the freeze pair switch the state machine off and on around one shared
 * flag, `_defeated`, which outlasts a freeze.
 */
#include "ai/boss/boss_ai_controller.h"

#include "ai/boss/boss_actions.h"
#include "ai/boss/boss_animator.h"
#include "platform/animator.h"
#include "platform/physics.h"

namespace garrison::ai {
namespace {

// Builds one action per listed type, in the order listed, so Idle turns towards the target before
// its sensor picks the next one.
template <class... Actions>
std::unique_ptr<State> MakeState(BossBrain* brain) {
  State::Actions actions;
  (actions.push_back(std::make_unique<Actions>(brain)), ...);
  return std::make_unique<State>(std::move(actions));
}

}  // namespace

void BossAIController::Describe(FieldVisitor& v) {
  DescribeStateManager(v);
  v.Field("TargetLayers", TargetLayers);
  v.Field("Animator", Animator);
  v.Field("ConfigData", ConfigData);
  v.Field("IsPlayerOutsideToBase", IsPlayerOutsideToBase);
  v.TemplateField("GrenadeSystem", GrenadeSystem);
  v.Field("HandTransform", HandTransform);
  v.Operation("FreezeEnemy", &BossAIController::FreezeEnemy);
  v.Operation("UnFreezeEnemy", &BossAIController::UnFreezeEnemy);
}

void BossAIController::FirstTick() {
  StateManager::FirstTick();
  // Defeat may come before the first tick, so the flag is applied again once the base class has
  // started up.
  SetActive(!_defeated);
}

void BossAIController::Init() {
  RigidBody* body = GetEntity().GetComponent<RigidBody>();
  _brain = std::make_unique<BossBrain>(BossAIReferences(this, &GetEntity(), body));
  _brain->Enable();
  BossBrain* brain = _brain.get();
  RegisterState(StateKey::Of(BossStates::Idle), MakeState<BossIdle, BossRotate, BossSensor>(brain));
  RegisterState(StateKey::Of(BossStates::MeleeAttack), MakeState<BossMeleeAttack>(brain));
  RegisterState(StateKey::Of(BossStates::RangeAttack), MakeState<BossRangedAttack>(brain));
  ChangeState(BossStates::Idle);
}

void BossAIController::OnEnabled() {
  if (_brain) _brain->Enable();
}

void BossAIController::OnDisabled() {
  if (_brain) _brain->Disable();
}

void BossAIController::Defeat() {
  // Sequences stop first, so that no pending throw or recovery can resume and change the state
  // after the boss is beaten.
  StopAllSequences();
  // Ending the current state is what takes a grenade's preview down and returns it to the pool.
  if (_brain) ChangeState(BossStates::Idle);
  SetActive(false);
  _defeated = true;
}

void BossAIController::Revive() {
  _defeated = false;
  if (!_brain) return;  // not initialised yet: its first tick starts it
  // The cache is emptied before Idle is entered, so no target or cooldown stamp from the previous
  // life carries over.
  _brain->Cache = BossCacheData{};
  ChangeState(BossStates::Idle);
  SetActive(true);
}

void BossAIController::FreezeEnemy() {
  SetActive(false);
  SetAnimationRunning(false);
}

void BossAIController::UnFreezeEnemy() {
  // The end of a freeze must not wake a beaten boss.
  SetActive(!_defeated);
  SetAnimationRunning(true);
}

void BossAIController::SetAnimationRunning(bool running) {
  BossAnimator* driver = Animator.Get();
  garrison::Animator* animation = driver ? driver->Controller() : nullptr;
  if (animation == nullptr) return;
  animation->SetEnabled(running);
  animation->speed = running ? 1.0f : 0.0f;
}

}  // namespace garrison::ai
