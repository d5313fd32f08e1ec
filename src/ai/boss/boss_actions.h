#pragma once
// The actions a boss's states are made of. Each holds the boss's brain and its own fields; timed
// work (the impact and recovery of a swing, the wind-up of a throw) runs as sequences on the
// boss's controller, which its death stops.

#include <cstdint>
#include <glm/glm.hpp>

#include "ai/boss/boss_brain.h"
#include "ai/boss/boss_states.h"
#include "ai/state_action.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/tween.h"

namespace garrison {
class Engine;
}

namespace garrison::ai {

class BossGrenadeSystem;

// The common ground of the boss's actions: the brain and quick ways to what it names.
class BossAction : public StateAction {
 public:
  explicit BossAction(BossBrain* brain) : _brain(brain) {}
  void OnStart() override {}
  void OnUpdate() override {}
  void OnEnd() override {}
  void OnFixedUpdate() override {}

 protected:
  BossCacheData& Cache() const { return _brain->Cache; }
  const BossAIReferences& Refs() const { return _brain->Refs; }
  Entity& Self() const { return *_brain->Refs.Self; }
  Engine& GetEngine() const;
  double Now() const;
  bool InState(BossStates state) const;
  void ChangeState(BossStates state) const;

  BossBrain* _brain;
};

class BossIdle final : public BossAction {
 public:
  using BossAction::BossAction;
  void OnStart() override;
};

// Faces the current target, at ground height.
class BossRotate final : public BossAction {
 public:
  using BossAction::BossAction;
  void OnUpdate() override;
};

// Looks for the player around the boss a few times a second and picks the attack.
class BossSensor final : public BossAction {
 public:
  static constexpr float CHECK_INTERVAL = 0.3f;

  using BossAction::BossAction;
  void OnUpdate() override;

 private:
  void Check();

  double _lastCheckTime = 0.0;
};

class BossMeleeAttack final : public BossAction {
 public:
  static constexpr float HIT_FORCE = 20.0f;

  using BossAction::BossAction;
  void OnStart() override;
  void OnEnd() override;

 private:
  // The blow of swing `swing`, from the clip's event or from the timeout, whichever comes first.
  void Impact(std::uint64_t swing);
  Sequence ImpactCo();
  Sequence ImpactTimeoutCo(std::uint64_t swing);

  std::uint64_t _swing = 0;  // numbers the swings, so a late event never lands a later one
  bool _impactDone = true;
  [[maybe_unused]] bool _isLookingAtTarget = false;  // kept with the swing's record; nothing reads it yet
  Handle<Entity> _currentTarget;
};

class BossRangedAttack final : public BossAction {
 public:
  static constexpr float WIND_UP = 0.5f;      // seconds from the preview to the throw animation
  static constexpr float THROW_DELAY = 0.8f;  // seconds from the throw animation to the release
  static constexpr float JUMP_POWER = 3.0f;
  static constexpr float FLIGHT_SPEED = 15.0f;  // units of distance per second of flight

  using BossAction::BossAction;
  void OnStart() override;
  void OnEnd() override;

 private:
  Sequence ThrowCo();
  void Throw(glm::vec3 target_position);
  void Land();
  glm::vec3 HandPosition() const;

  Handle<BossGrenadeSystem> _grenadeSystem;
  Tween _tween;
};

}  // namespace garrison::ai
