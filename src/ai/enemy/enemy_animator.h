#pragma once
// Drives an enemy's animation controller: walk and run flags, and the attack, hit and death
// triggers, each with a random variant drawn from the kind's variant counts.

#include "ai/enemy/enemy_data.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class EnemyAnimator : public Component {
 public:
  EnemyData* Data = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Operation("ActiveIdle", &EnemyAnimator::ActiveIdle);
    v.Operation("SetWalk", &EnemyAnimator::SetWalk);
    v.Operation("SetRun", &EnemyAnimator::SetRun);
    v.Operation("TriggerAttack", &EnemyAnimator::TriggerAttack);
    v.Operation("TriggerTakeHit", &EnemyAnimator::TriggerTakeHit);
    v.Operation("TriggerDeath", &EnemyAnimator::TriggerDeath);
    v.Operation("Hit", &EnemyAnimator::Hit);
  }

  void ActiveIdle();
  void SetWalk(bool walk);
  void SetRun(bool run);
  void TriggerAttack();
  void TriggerTakeHit();
  void TriggerDeath();
  // Receives the clip's hit event; the strike itself is timed by the melee action.
  void Hit() {}

  // The animation component (on this entity or below it), or none.
  Animator* Controller() const { return _animator.Get(); }

  void OnCreated() override;

 private:
  int DrawVariant(int count);

  Handle<Animator> _animator;
};

}  // namespace garrison::ai
