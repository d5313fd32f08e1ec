// Idle, sensing and chasing: how an enemy notices the player and soldiers and runs at them.
#include "ai/enemy/chased_inside_base.h"
#include "ai/enemy/enemy_actions.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_motion.h"
#include "combat/health_base.h"
#include "core/vector3_extensions.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace garrison::ai {
using core::Vector3Extensions;

// ---- common ---------------------------------------------------------------------------------

Engine& EnemyAction::GetEngine() const {
  return Self().GetEngine();
}

double EnemyAction::Now() const {
  return GetEngine().GameTime();
}

bool EnemyAction::InState(EnemyStates state) const {
  return Refs().Controller->CurrentStateIs(state);
}

void EnemyAction::ChangeState(EnemyStates state) const {
  Refs().Controller->ChangeState(state);
}

void EnemyAction::MoveTo(glm::vec3 position) const {
  // A simulated body is moved through physics, so that it meets other bodies on the way; otherwise
  // the entity is placed directly. TurnTo makes the same choice, and CurrentRotation reads from
  // the same source.
  if (RigidBody* body = Refs().Rb; body && body->InSimulation()) {
    body->MovePosition(position);
  } else {
    Self().SetPosition(position);
  }
}

void EnemyAction::TurnTo(glm::quat rotation) const {
  if (RigidBody* body = Refs().Rb; body && body->InSimulation()) {
    body->MoveRotation(rotation);
  } else {
    Self().SetRotation(rotation);
  }
}

glm::quat EnemyAction::CurrentRotation() const {
  if (RigidBody* body = Refs().Rb; body && body->InSimulation()) return body->Rotation();
  return Self().Rotation();
}

// ---- Idle -------------------------------------------------------------------------------------

void EnemyIdle::OnStart() {
  if (Refs().Animator) Refs().Animator->ActiveIdle();
  // Keeps the heading but removes any tilt on the other two axes.
  const glm::vec3 euler = Self().LocalEulerAngles();
  Self().SetLocalEulerAngles({0.0f, euler.y, 0.0f});
}

// ---- Sensor -----------------------------------------------------------------------------------

float EnemySensor::ChooseInterval() const {
  // On the way to the base it looks every 0.5 seconds, in the other sensing states every 0.2.
  return InState(EnemyStates::BaseAttack) ? CHECK_INTERVAL : BASE_CHASING_INTERVAL;
}

void EnemySensor::OnStart() {
  _currentInterval = ChooseInterval();
}

void EnemySensor::OnUpdate() {
  // The wait must be exceeded: after a check at 10.0 with interval 0.2, the next comes on the
  // first update later than 10.2. The interval is chosen anew with each check.
  if (Now() - _lastCheckTime <= _currentInterval) return;
  _lastCheckTime = Now();
  _currentInterval = ChooseInterval();
  Check();
}

// Turns what is in range into a state: someone to chase leads to DynamicChasing, nobody leads to
// BaseAttack. A collider without a HealthBase counts as nobody.
void EnemySensor::Check() {
  Physics& physics = GetEngine().Get<Physics>();
  const int count = physics.OverlapSphere(Self().Position(), Config().DetectRadius, _found,
                                          Refs().TargetLayers, QueryTriggers::Ignore);
  combat::HealthBase* target = nullptr;
  if (count > 0) {
    Entity& entity = _found[0]->GetEntity();
    target = entity.GetComponent<combat::HealthBase>();
    // The collider may sit on a part of the creature, with the health on the entity of its rigid
    // body.
    if (target == nullptr) {
      if (RigidBody* body = _found[0]->AttachedRigidbody())
        target = body->GetEntity().GetComponent<combat::HealthBase>();
    }
  }
  if (target != nullptr) {
    // A chase keeps the target it has, even if the search now reports someone else. From Attack
    // the code goes on, so the next check returns the enemy to DynamicChasing while the strike's
    // sequence runs on.
    if (InState(EnemyStates::DynamicChasing)) return;
    // A missing flag counts as the player being inside.
    const bool player_outside = Refs().PlayerOutsideToBase && Refs().PlayerOutsideToBase->Value();
    // While the player is inside the walls only soldiers are chased.
    if (!player_outside && dynamic_cast<ChasedInsideBase*>(target) == nullptr) return;
    Cache().CurrentTarget = target;
    ChangeState(EnemyStates::DynamicChasing);
    return;
  }
  // An enemy already heading for the base keeps its state, path and destination.
  if (InState(EnemyStates::BaseAttack)) return;
  Cache().CurrentTarget.Reset();
  ChangeState(EnemyStates::BaseAttack);
}

// ---- DynamicChasing ---------------------------------------------------------------------------

void EnemyDynamicChasing::OnStart() {
  if (EnemyAnimator* animator = Refs().Animator) {
    animator->SetWalk(false);
    animator->SetRun(true);
  }
  Cache().CurrentSpeed = Config().RunSpeed;
}

void EnemyDynamicChasing::OnUpdate() {
  // The target may have died or vanished since the last update; Idle then lets the sensor search
  // anew.
  combat::HealthBase* target = LiveTarget(Cache().CurrentTarget);
  if (target == nullptr) {
    ChangeState(EnemyStates::Idle);
    return;
  }
  const float distance = glm::distance(Self().Position(), target->GetEntity().Position());
  // The swing starts a little early: with an AttackRadius of 1 it begins within 2 units, although
  // the blow reaches about 1.45. EnemyChasingMovement also runs in Attack and closes the gap
  // before the blow lands.
  if (distance <= Config().AttackRadius + 1.0f && _brain->CanAttack(Now())) ChangeState(EnemyStates::Attack);
}

// ---- ChasingMovement --------------------------------------------------------------------------

void EnemyChasingMovement::OnFixedUpdate() {
  // No target at all is normal while striking at a turret's point, so the enemy just stands. A
  // target that was set but is no longer alive ends the chase instead.
  if (!Cache().HasTarget()) return;
  combat::HealthBase* target = LiveTarget(Cache().CurrentTarget);
  if (target == nullptr) {
    ChangeState(EnemyStates::Idle);
    return;
  }
  const glm::vec3 p = Vector3Extensions::FlatOnY(Self().Position());
  const glm::vec3 t = Vector3Extensions::FlatOnY(target->GetEntity().Position());
  const glm::vec3 d = Vector3Extensions::DirectionTo(p, t);
  // Once the target is within a strike's reach the unit stands and turns to it: pressing on would
  // shove the target's body across the ground (a kinematic body pushes whatever it walks into).
  if (glm::distance(p, t) <= EnemyMeleeAttack::PROBE_DISTANCE + Config().AttackRadius) {
    // Standing exactly on the target gives no direction, so the heading is left alone.
    if (glm::length(d) > 0.0f) TurnTo(LookRotation(d));
    return;
  }
  glm::vec3 step = d;
  // Looks half a unit ahead, from just above the ground, for something to step around.
  if (glm::length(d) > 0.0f && GetEngine().Get<Physics>().Raycast({p.x, 0.1f, p.z}, d, 0.5f,
                                                                  Refs().ProbLayers, QueryTriggers::Ignore)) {
    // The side follows the sign of the direction's x: 0.6 steps to the unit's right, -0.6 or 0 to
    // its left. The unit still faces the target while it sidesteps.
    const float side = d.x > 0.0f ? 1.0f : -1.0f;
    step = side * Self().Right();
  }
  // At a speed of 3 and a physics step of 0.02 this moves the unit 0.06 units.
  MoveTo(p + Vector3Extensions::FlatOnY(step) * Cache().CurrentSpeed * GetEngine().PhysicsStepLength());
  TurnTo(glm::length(d) > 0.0f ? LookRotation(d) : glm::quat(1, 0, 0, 0));
}

}  // namespace garrison::ai
