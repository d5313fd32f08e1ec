#pragma once
// The actions an enemy's states are made of. Each holds the enemy's brain and its own timers;
// timed work (the target search, the strike, the beating of a mine) runs as sequences on the
// enemy's controller, so it outlives the state that started it and only Death stops it.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "ai/enemy/enemy_brain.h"
#include "ai/enemy/enemy_states.h"
#include "ai/state_action.h"
#include "platform/sequence.h"

namespace garrison {
class Collider;
class Engine;
}  // namespace garrison

namespace garrison::ai {

// The common ground of the enemy's actions: the brain and quick ways to what it names.
class EnemyAction : public StateAction {
 public:
  explicit EnemyAction(EnemyBrain* brain) : _brain(brain) {}
  void OnStart() override {}
  void OnUpdate() override {}
  void OnEnd() override {}
  void OnFixedUpdate() override {}

 protected:
  EnemyCacheData& Cache() const { return _brain->EnemyCache; }
  const EnemyAIReferences& Refs() const { return _brain->Refs; }
  const EnemyData& Config() const { return *_brain->Refs.Config; }
  Entity& Self() const { return *_brain->Refs.Self; }
  Engine& GetEngine() const;
  double Now() const;
  bool InState(EnemyStates state) const;
  void ChangeState(EnemyStates state) const;
  // Moves and turns the unit through its body (or its entity when it has none).
  void MoveTo(glm::vec3 position) const;
  void TurnTo(glm::quat rotation) const;
  glm::quat CurrentRotation() const;

  EnemyBrain* _brain;
};

class EnemyIdle final : public EnemyAction {
 public:
  using EnemyAction::EnemyAction;
  void OnStart() override;
};

// Looks for the player and soldiers a few times a second and decides between chasing and
// walking to the base.
class EnemySensor final : public EnemyAction {
 public:
  static constexpr float CHECK_INTERVAL = 0.5f;
  static constexpr float BASE_CHASING_INTERVAL = 0.2f;
  using EnemyAction::EnemyAction;
  void OnStart() override;
  void OnUpdate() override;

 private:
  float ChooseInterval() const;
  void Check();

  double _lastCheckTime = 0.0;
  float _currentInterval = BASE_CHASING_INTERVAL;
  std::array<Collider*, 1> _found{};  // the first reported is all the check looks at
};

class EnemyDynamicChasing final : public EnemyAction {
 public:
  using EnemyAction::EnemyAction;
  void OnStart() override;
  void OnUpdate() override;
};

// Runs straight at the target, stepping around obstacles.
class EnemyChasingMovement final : public EnemyAction {
 public:
  using EnemyAction::EnemyAction;
  void OnFixedUpdate() override;
};

// Chooses a turret's enemy point, asks for a path to it, and strikes once there.
class EnemyBaseAttack final : public EnemyAction {
 public:
  using EnemyAction::EnemyAction;
  void OnStart() override;
  void OnUpdate() override;
  Entity* ChooseEnemyPoint() const;

 private:
  Sequence SearchTarget();

  Handle<Entity> _currentTarget;
};

// Walks the current path, slowing when it closes in on its end or has another enemy just ahead.
class EnemyPathMovement final : public EnemyAction {
 public:
  static constexpr float CROWDING_CHECK_INTERVAL = 0.75f;
  using EnemyAction::EnemyAction;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  glm::vec3 CurrentWaypoint();

  float _distanceToWaypoint = 0.0f;
  float _stopDistance = 0.0f;
  bool _haveEnemyOnFront = false;
  float _elapsedLastCheckTime = 0.0f;
  std::array<Collider*, 1> _found{};
};

class EnemyMeleeAttack final : public EnemyAction {
 public:
  static constexpr float PROBE_DISTANCE = 0.45f;
  static constexpr float STRIKE_SPEED = 0.5f;
  static constexpr float STRIKE_FORCE = 20.0f;
  using EnemyAction::EnemyAction;
  void OnStart() override;

 private:
  Sequence Strike();
  bool WithinReach(glm::vec3 target) const;

  float _tempSpeed = 0.0f;
};

// The lured enemy beats on the mine; it deals no damage.
class EnemyLandmineAttack final : public EnemyAction {
 public:
  static constexpr float REST_AFTER_BEAT = 1.5f;  // real seconds
  using EnemyAction::EnemyAction;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Sequence Beat();

  bool _isAttacking = false;
};

class EnemyDeath final : public EnemyAction {
 public:
  using EnemyAction::EnemyAction;
  void OnStart() override;
};

}  // namespace garrison::ai
