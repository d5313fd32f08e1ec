#pragma once
// The root of a boss: its state machine and brain. It initialises on its first tick and then
// activates itself; its three states (idle with the sensor, melee, grenade throw) are built once.
// A beaten boss stops fighting for good: Defeat leaves it idle, inactive and without a grenade
// in the air.

#include <memory>
#include <string>

#include "ai/boss/boss_brain.h"
#include "ai/boss/boss_states.h"
#include "ai/state_manager.h"
#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/layer_mask.h"

namespace garrison::ai {

class BossAnimator;

class BossAIController : public StateManager {
 public:
  // Configuration -------------------------------------------------------------------------------
  LayerMask TargetLayers;  // the player
  Handle<BossAnimator> Animator;
  BossData* ConfigData = nullptr;
  core::BoolRef* IsPlayerOutsideToBase = nullptr;
  std::string GrenadeSystem;  // pooled template of BossGrenadeSystem
  Handle<Entity> HandTransform;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  void FreezeEnemy();
  void UnFreezeEnemy();
  // The boss died: every timed sequence stops, the current attack ends (an interrupted throw takes
  // its preview down and returns its grenade) and no tick reaches the states any more.
  void Defeat();
  // Back to fighting after a revive (SetBossAlive).
  void Revive();
  bool IsDefeated() const { return _defeated; }

  BossBrain* Brain() const { return _brain.get(); }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void FirstTick() override;
  void Init() override;

 private:
  void SetAnimationRunning(bool running);

  std::unique_ptr<BossBrain> _brain;
  bool _defeated = false;
};

}  // namespace garrison::ai
