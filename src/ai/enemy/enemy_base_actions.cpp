// Walking to the base: choosing a turret's enemy point, asking for a path, walking it.
#include "ai/enemy/enemy_actions.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_motion.h"
#include "core/remote_manager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace garrison::ai {

using core::Vector3Extensions;

// ---- BaseAttack -------------------------------------------------------------------------------

void EnemyBaseAttack::OnStart() {
  // A unit that already has a destination keeps it, and its path.
  if (Cache().CurrentStaticTarget) return;
  // Reached only without a destination, so the walking speed is set for a new search and not on
  // each return to this state.
  Cache().CurrentSpeed = Config().WalkSpeed;
  Refs().Controller->StartSequence(SearchTarget());
}

void EnemyBaseAttack::OnUpdate() {
  // ReachTarget comes from EnemyPathMovement; arriving alone is not enough while a strike or its
  // cooldown still runs.
  if (Cache().ReachTarget && _brain->CanAttack(Now())) ChangeState(EnemyStates::Attack);
}

// Waits a moment, then picks a point and asks for the path to it. If there is none to pick, the
// sequence ends and the enemy stays without a destination.
Sequence EnemyBaseAttack::SearchTarget() {
  co_await WaitSeconds(0.2f);
  Entity* point = ChooseEnemyPoint();
  _currentTarget = point;
  if (point == nullptr) co_return;
  // Written before the request, since the answer is accepted only for the current destination.
  Cache().CurrentStaticTarget = point;
  Refs().Controller->RequestPathTo(point->Position(), point->GetHandle(), /*replace_last_waypoint=*/true);
}

// Returns null without a holder, without a turret, or for a turret that names no enemy point.
Entity* EnemyBaseAttack::ChooseEnemyPoint() const {
  const combat::BaseTurretHolder* holder = Refs().Controller->TurretHolder.Get();
  if (holder == nullptr) return nullptr;
  Random& random = GetEngine().Get<Random>();
  const bool has_active = !holder->ActiveTurrets().empty();
  // With turrets in only one list that list is used and no draw is made. With both filled the draw
  // decides: at a probability of 70, a draw of 69 picks an active turret and 70 an inactive one.
  bool use_active = has_active;
  if (has_active && !holder->InactiveTurrets().empty())
    use_active = random.Range(0, 100) < core::RemoteManager::ProbabilityOfEnemyWalkingToUnlockedTurret();
  // The holder falls back to the other list when the chosen one holds no turret that still exists.
  const combat::Turret* turret = holder->RandomTurret(use_active, random);
  return turret != nullptr ? turret->EnemyPoint.Get() : nullptr;
}

// ---- PathMovement -----------------------------------------------------------------------------

void EnemyPathMovement::OnStart() {
  // This limit is compared with a squared distance. A StopDistance of 2 gives 4 on the way to a
  // turret, so a waypoint counts as reached within 2 units; when lured it stays 2, about 1.41
  // units.
  _stopDistance = InState(EnemyStates::BaseAttack) ? 2.0f * Config().StopDistance : Config().StopDistance;
}

// An index outside the path drops the path and returns the enemy's own position, which gives the
// caller no direction to move in.
glm::vec3 EnemyPathMovement::CurrentWaypoint() {
  EnemyCacheData& cache = Cache();
  if (cache.CurrentPathIndex >= 0 && cache.CurrentPathIndex < static_cast<int>(cache.CurrentPath.size()))
    return cache.CurrentPath[static_cast<std::size_t>(cache.CurrentPathIndex)];
  cache.CurrentPathIndex = 0;
  cache.ClearPath();
  return Self().Position();
}

void EnemyPathMovement::OnUpdate() {
  EnemyCacheData& cache = Cache();
  if (!cache.HasPath) return;
  // Worked out anew on each update while there is a path; without one the last value stays.
  cache.ReachTarget = false;
  const glm::vec3 waypoint = CurrentWaypoint();
  const glm::vec3 offset =
      Vector3Extensions::FlatOnY(waypoint) - Vector3Extensions::FlatOnY(Self().Position());
  // Squared and measured on the ground, so a difference in height does not keep a waypoint from
  // being reached.
  _distanceToWaypoint = glm::dot(offset, offset);
  if (_distanceToWaypoint < _stopDistance) {
    // Moves on by at most one waypoint per update. In a path of three the index goes 0, 1, 2, and
    // ReachTarget turns true only when the last one is near.
    if (cache.CurrentPathIndex + 1 < static_cast<int>(cache.CurrentPath.size())) {
      ++cache.CurrentPathIndex;
    } else {
      cache.ReachTarget = true;
    }
  }

  _elapsedLastCheckTime += GetEngine().DeltaTime();
  if (_elapsedLastCheckTime >= CROWDING_CHECK_INTERVAL) {
    // Between two checks `_haveEnemyOnFront` keeps its last answer, so a slowed enemy may stay
    // slow for up to 0.75 seconds after the way is free.
    _elapsedLastCheckTime = 0.0f;
    const glm::vec3 ahead = Self().Position() + Self().Forward() * 0.2f;
    _haveEnemyOnFront = GetEngine().Get<Physics>().OverlapSphere(ahead, 0.4f, _found, Refs().EnemyLayers,
                                                                 QueryTriggers::Ignore) > 0;
  }
}

void EnemyPathMovement::OnFixedUpdate() {
  EnemyCacheData& cache = Cache();
  if (!cache.HasPath) return;
  // The stored distance is squared, so 1 unit from the end gives sqrt(0.5), about 0.71 of the
  // speed; the factor drops below 1 under about 1.41 units. Another enemy ahead brings 0.71 down
  // to about 0.43.
  float factor = cache.ReachTarget ? std::sqrt(_distanceToWaypoint * 0.5f) : 1.0f;
  if (_haveEnemyOnFront) factor *= 0.6f;
  const float speed = factor * cache.CurrentSpeed;
  // A lured enemy keeps the run animation that EnemyLandmineAttack set, and one that hardly moves
  // keeps its current flags.
  if (speed > 0.1f && !InState(EnemyStates::Lured) && Refs().Animator) {
    Refs().Animator->SetWalk(true);
    Refs().Animator->SetRun(false);
  }
  const glm::vec3 position = Self().Position();
  const glm::vec3 waypoint = CurrentWaypoint();
  const float step = GetEngine().PhysicsStepLength();
  MoveTo(Vector3Extensions::FlatOnY(position +
                                    Vector3Extensions::DirectionTo(position, waypoint) * speed * step));

  // Practically on the waypoint there is no direction to look in, so the heading stays.
  const glm::vec3 direction = Vector3Extensions::FlatOnY(Vector3Extensions::DirectionTo(position, waypoint));
  if (glm::length(direction) < Vector3Extensions::NORMALIZE_EPSILON) return;
  // The share of the remaining turn made in this step: a RotationSpeed of 10 with a 0.02 step
  // gives 0.2. The cap at 1 keeps a high speed from turning past the waypoint.
  const float fraction = std::min(Config().RotationSpeed * step, 1.0f);
  TurnTo(HeadingOnly(Slerp(CurrentRotation(), LookRotation(direction), fraction)));
}

}  // namespace garrison::ai
