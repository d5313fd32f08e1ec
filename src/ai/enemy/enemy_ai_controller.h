#pragma once
// The root of an enemy: its state machine, brain and the six states of the enemy's behaviour.
// Initialised on its first tick and kept across pooling; each new life starts in Idle with an
// empty cache.

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "ai/enemy/enemy_brain.h"
#include "ai/enemy/enemy_states.h"
#include "ai/state_manager.h"
#include "combat/base_turret_holder.h"
#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/layer_mask.h"

namespace garrison::ai {

class EnemyAnimator;
class EnemyHealth;
class EnemyLure;

class EnemyAIController : public StateManager {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<combat::BaseTurretHolder> TurretHolder;  // set by the spawner for spawned enemies
  bool StartOnEnable = false;
  LayerMask TargetLayers;  // the player, soldiers
  LayerMask EnemyLayers;   // other enemies, for the crowding check
  LayerMask ProbLayer;     // obstacles a chasing enemy steps around
  Handle<EnemyAnimator> Animator;
  EnemyData* ConfigData = nullptr;
  core::BoolRef* IsPlayerOutsideToBase = nullptr;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  void FreezeEnemy();
  void UnFreezeEnemy();
  // Back to the base when the target is the player (the player went home).
  void StopChasingPlayer();
  std::string_view DebugCurrentState() const;
  // A landmine's lure volume took the enemy in: walk to the mine and beat on it. A dying enemy
  // is not lured (a corpse must not get up and strike again after the blast).
  void Lure(EnemyLure& mine);
  // The luring mine exploded.
  void EndLure(EnemyLure& mine);

  EnemyBrain* Brain() const { return _brain.get(); }
  EnemyHealth* Health() const;
  // Asks the pathfinding service for a path to `end`; the answer becomes the current path only
  // while `for_target` is still the enemy's destination and the enemy lives the same life.
  void RequestPathTo(glm::vec3 end, Handle<Entity> for_target, bool replace_last_waypoint);

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void Init() override;
  virtual void SetGeneralStates();

 private:
  void OnPathAnswer(const std::vector<glm::vec3>& waypoints, bool error, Handle<Entity> for_target,
                    bool replace_last_waypoint);
  void SetAnimationRunning(bool running);
  void OnPlayerOutsideChanged();

  std::unique_ptr<EnemyBrain> _brain;
  Handle<EnemyHealth> _health;
  bool _followsOutsideFlag = false;
};

}  // namespace garrison::ai
