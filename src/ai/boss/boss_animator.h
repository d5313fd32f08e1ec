#pragma once
// Drives a boss's animation controller: idle variants, the melee swing whose clip raises the
// impact, the grenade throw and the death. Once dead, nothing but the death plays and a swing's
// impact that arrives late is dropped.

#include <functional>

#include "ai/boss/boss_data.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class BossAnimator : public Component {
 public:
  // The event the melee clips raise at the moment of impact.
  static constexpr const char* IMPACT_EVENT = "DoAfterOnHit";

  BossData* Data = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Operation("DoAfterOnHit", &BossAnimator::DoAfterOnHit);
    v.Operation("ActiveIdle", &BossAnimator::ActiveIdle);
    v.Operation("ResetAllTriggers", &BossAnimator::ResetAllTriggers);
  }

  void ActiveIdle();
  // Starts a swing; `onHit` runs when its clip reaches the impact (DoAfterOnHit).
  void TriggerAttack(std::function<void()> onHit);
  void DoAfterOnHit();
  void TriggerDeath();
  void TriggerThrowAttack();
  void ResetAllTriggers();

  bool IsDead() const { return _isDead; }
  // The animation component (on this entity or below it), or none.
  Animator* Controller() const { return _animator.Get(); }

  void OnCreated() override;
  void OnEnabled() override { _isDead = false; }

 private:
  int DrawVariant(int count);

  Handle<Animator> _animator;
  std::function<void()> _attackAction;
  bool _isDead = false;
};

}  // namespace garrison::ai
