/*
 * Copies a boss's references from its controller and, while enabled, keeps the config's current
 * attack damage in step with the base level.
 */
#include "ai/boss/boss_brain.h"

#include "ai/boss/boss_ai_controller.h"
#include "ai/boss/boss_animator.h"

namespace garrison::ai {

BossAIReferences::BossAIReferences(BossAIController* ai, Entity* entity, RigidBody* rb)
    : AIReferenceData(ai, entity, rb),
      Controller(ai),
      TargetLayers(ai->TargetLayers),
      Animator(ai->Animator.Get()),
      Config(ai->ConfigData),
      PlayerOutsideToBase(ai->IsPlayerOutsideToBase),
      GrenadeSystem(ai->GrenadeSystem),
      HandTransform(ai->HandTransform) {}

void BossBrain::Enable() {
  // Runs ahead of the subscription check, so a repeated Enable refreshes the damage without
  // subscribing twice.
  RefreshDamage();
  if (_subscribed || Refs.Config == nullptr || Refs.Config->BaseLevel == nullptr) return;
  Refs.Config->BaseLevel->OnValueChanged.Subscribe(
      CallbackKey::Of(this, &BossBrain::RefreshDamage), [this] { RefreshDamage(); }, Refs.Controller);
  _subscribed = true;
}

void BossBrain::Disable() {
  if (!_subscribed) return;
  // Needs the same key as Enable. Config needs no null check: Enable checked it before setting the
  // flag, and Refs is const.
  Refs.Config->BaseLevel->OnValueChanged.Unsubscribe(CallbackKey::Of(this, &BossBrain::RefreshDamage));
  _subscribed = false;
}

void BossBrain::RefreshDamage() {
  if (Refs.Config != nullptr) Refs.Config->RefreshCurrentAttackDamage();
}

}  // namespace garrison::ai
